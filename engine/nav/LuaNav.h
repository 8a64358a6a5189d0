#pragma once
// The navigation kinds scripts see: Engine.NavMeshAgent, Engine.NavArea and Engine.NavPathStatus.
namespace tw {
class LuaBinder;
void BindNavScripts(LuaBinder& bind);
}  // namespace tw
