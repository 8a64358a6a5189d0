#pragma once
// The pieces of the engine's script table, one per group of kinds (EngineModule.h).
namespace tw {

class LuaBinder;

namespace enginelua {
void RegisterServices(LuaBinder& bind);  // Application, Time, Screen
void RegisterScene(LuaBinder& bind);     // objects, scene objects, components, transforms
void RegisterAssets(LuaBinder& bind);    // text assets, textures, sprites
void RegisterUi(LuaBinder& bind);        // UI rectangles, graphics and controls
void RegisterAudio(LuaBinder& bind);     // audio clips, sources and the listener
void RegisterSimulatedInput(LuaBinder& bind);  // SimulatedInput
void RegisterTween(LuaBinder& bind);     // the tweening package: Tween, its handles and enumerations
void RegisterAnim(LuaBinder& bind);      // the animator
}  // namespace enginelua

}  // namespace tw
