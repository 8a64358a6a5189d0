#pragma once
// The animator in the engine's script table: Engine.Animator (docs/scripting/tween.md).
namespace tw {

class LuaBinder;

void BindAnimScripts(LuaBinder& bind);

}  // namespace tw
