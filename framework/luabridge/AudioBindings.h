#pragma once
// Script registration of the audio managers: M_Core.CoreAudioMgr (the four operations on one
// emitter) and M_Logic.AudioMgr (play, volume and stop by style and key, emitter look-ups).
// Styles cross as numbers (1 music, 2 sound); a volume left out is -1. Called by the Lua client's bind step once M_Core.BaseManager is
// registered.
namespace tw {
class LuaState;
}  // namespace tw

namespace M_Logic {

void BindAudio(tw::LuaState& state);

}  // namespace M_Logic
