#pragma once
// The audio kinds in the engine's script table: Engine.AudioClip, Engine.AudioSource and
// Engine.AudioListener.
namespace tw {

class LuaBinder;

void BindAudioScripts(LuaBinder& bind);

}  // namespace tw
