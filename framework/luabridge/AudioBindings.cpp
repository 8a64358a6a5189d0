/*
 * Exposes the two audio managers to Lua, one registration per class, with the help text and
 * argument names stored beside each method. A script call arrives with Lua values, the binder
 * converts them to the parameter types of the chosen lambda or member function, and that forwards
 * to the manager. No audio state is held here: emitters, keys and volumes all live in the
 * managers. Names registered more than once are overloads told apart by their parameters.
 */
#include "framework/luabridge/AudioBindings.h"

#include "engine/lua/EngineValues.h"
#include "engine/lua/LuaBinder.h"
#include "framework/audio/AudioMgr.h"
#include "framework/luabridge/LuaTarget.h"

namespace M_Logic {

// Registers CoreAudioMgr first and AudioMgr second, because the latter names the former as its
// base and scripts reach the four primitive operations through it. The aliases Source and Clip
// wrap script arguments in LuaTarget, and get() unwraps them to the raw pointers the managers
// take.
void BindAudio(tw::LuaState& state) {
    using M_Core::CoreAudioMgr;
    using Source = LuaTarget<tw::AudioSource>;
    using Clip = LuaTarget<tw::AudioClip>;
    using Text = const std::string&;
    tw::LuaBinder bind(state);
    // The short form of Play leaves the volume out of the C++ call, so the manager's own default
    // applies. By the help text, Play(source, clip) thus keeps the emitter's present volume while
    // Play(source, clip, 0.5) sets it to 0.5 before playing. The lambdas pass get() on without
    // testing it, so the handling of a missing emitter or clip belongs to the manager and must
    // stay there.
    bind.Class<CoreAudioMgr, M_Core::BaseManager>(
            "M_Core.CoreAudioMgr",
            "The four primitive operations on one emitter; a missing emitter or clip makes each do nothing")
        .Method("Play", [](CoreAudioMgr& m, Source s, Clip c) { m.Play(s.get(), c.get()); },
                {"Sets the volume (unless -1 or left out), sets the clip and plays it from its start",
                 {"mSource", "mClip", "mVolume"}})
        .Method("Play", [](CoreAudioMgr& m, Source s, Clip c, float v) { m.Play(s.get(), c.get(), v); },
                {"", {"mSource", "mClip", "mVolume"}})
        .Method("Play3DVoice", [](CoreAudioMgr& m, Clip c, tw::Vector3 pos) { m.Play3DVoice(c.get(), pos); },
                {"Plays the clip once at a world point on a temporary emitter", {"mClip", "mPos"}})
        .Method("Stop", [](CoreAudioMgr& m, Source s) { m.Stop(s.get()); },
                {"Stops the emitter and clears its clip", {"mSource"}})
        .Method("SetVolume", [](CoreAudioMgr& m, Source s, float v) { m.SetVolume(s.get(), v); },
                {"Sets the emitter's volume", {"mSource", "mVolume"}});
    // Each play call has four forms: a clip or an asset path, with or without a volume. They are
    // lambdas because an overloaded member can't be named by a plain pointer, while the methods
    // bound by pointer take their script signature straight from AudioMgr, so changing a parameter
    // there changes the script interface too. The description sits on the first form, and the
    // others carry only their argument names. An emitter from CreateAudioSource is registered
    // under no key, so creating one does not make it reachable through PlayByAudioKey.
    bind.Class<AudioMgr, CoreAudioMgr>("M_Logic.AudioMgr",
                                       "Music and sound emitters by style and key, as the settings' audio "
                                       "list names them (in _G.audioMgr, from CS2Lua.GetAudioManager())")
        .Method("PlayMusic", [](AudioMgr& m, Clip c) { m.PlayMusic(c.get()); },
                {"Plays a clip, or an asset path loaded from its bundle, on the free music emitter (volume "
                 "unless left out)",
                 {"mClip"}})
        .Method("PlayMusic", [](AudioMgr& m, Clip c, float v) { m.PlayMusic(c.get(), v); },
                {"", {"mClip", "mVolume"}})
        .Method("PlayMusic", [](AudioMgr& m, Text path) { m.PlayMusic(path); }, {"", {"mPath"}})
        .Method("PlayMusic", [](AudioMgr& m, Text path, float v) { m.PlayMusic(path, v); },
                {"", {"mPath", "mVolume"}})
        .Method(
            "PlaySound", [](AudioMgr& m, Clip c) { m.PlaySound(c.get()); },
            {"Plays a clip, or an asset path (cached), on the free sound emitter (volume unless left out)",
             {"mClip"}})
        .Method("PlaySound", [](AudioMgr& m, Clip c, float v) { m.PlaySound(c.get(), v); },
                {"", {"mClip", "mVolume"}})
        .Method("PlaySound", [](AudioMgr& m, Text path) { m.PlaySound(path); }, {"", {"mPath"}})
        .Method("PlaySound", [](AudioMgr& m, Text path, float v) { m.PlaySound(path, v); },
                {"", {"mPath", "mVolume"}})
        .Method("PlayByAudioKey", [](AudioMgr& m, Text key, Clip c) { m.PlayByAudioKey(key, c.get()); },
                {"Plays a clip or an asset path on the emitter registered under the key (nothing when there "
                 "is none)",
                 {"mAudioKey", "mClip"}})
        .Method("PlayByAudioKey",
                [](AudioMgr& m, Text key, Clip c, float v) { m.PlayByAudioKey(key, c.get(), v); },
                {"", {"mAudioKey", "mClip", "mVolume"}})
        .Method("PlayByAudioKey", [](AudioMgr& m, Text key, Text path) { m.PlayByAudioKey(key, path); },
                {"", {"mAudioKey", "mPath"}})
        .Method("PlayByAudioKey",
                [](AudioMgr& m, Text key, Text path, float v) { m.PlayByAudioKey(key, path, v); },
                {"", {"mAudioKey", "mPath", "mVolume"}})
        .Method("SetVolumeByAudioKey", &AudioMgr::SetVolumeByAudioKey,
                {"Sets the volume of the emitter under the key", {"mAudioKey", "mVolume"}})
        .Method(
            "SetVolumeByAudioStyle", &AudioMgr::SetVolumeByAudioStyle,
            {"Sets the volume of every emitter of the style (1 music, 2 sound)", {"mAudioStyle", "mVolume"}})
        .Method("SetMusicVolume", &AudioMgr::SetMusicVolume,
                {"Sets the volume of every music emitter", {"mVolume"}})
        .Method("SetSoundVolume", &AudioMgr::SetSoundVolume,
                {"Sets the volume of every sound emitter", {"mVolume"}})
        .Method("StopByAudioKey", &AudioMgr::StopByAudioKey,
                {"Stops the emitter under the key", {"mAudioKey"}})
        .Method("StopByAudioStyle", &AudioMgr::StopByAudioStyle,
                {"Stops every emitter of the style", {"mAudioStyle"}})
        .Method("StopMusic", &AudioMgr::StopMusic, "Stops every music emitter")
        .Method("StopSound", &AudioMgr::StopSound, "Stops every sound emitter")
        .Method(
            "CreateAudioSource", &AudioMgr::CreateAudioSource,
            {"A new emitter on a child object \"<Style>_<mKey>\", registered under no key; nil for style 0",
             {"mAudioStyle", "mKey"}})
        .Method("GetAudioSource", &AudioMgr::GetAudioSource,
                {"The emitter registered under the key, or nil", {"mAudioKey"}})
        .Method("GetFreeAudioSourceByAudioStyle", &AudioMgr::GetFreeAudioSourceByAudioStyle,
                {"The first idle emitter of the style, else the last one (which a new clip interrupts)",
                 {"mAudioStyle"}});
}

}  // namespace M_Logic
