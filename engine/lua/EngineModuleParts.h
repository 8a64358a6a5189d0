#pragma once
// The pieces of the engine's script table, one per group of kinds (EngineModule.h).
namespace tw {

class LuaBinder;

namespace enginelua {
void RegisterServices(LuaBinder& bind);  // Application, Time, Screen
void RegisterScene(LuaBinder& bind);     // objects, scene objects, components, transforms
void RegisterWeb(LuaBinder& bind);       // asynchronous operations, web requests
void RegisterSimulatedInput(LuaBinder& bind);  // SimulatedInput
void RegisterDescribe(LuaBinder& bind);        // Describe
}  // namespace enginelua

}  // namespace tw
