#include "framework/luabridge/AudioBindings.h"

#include "engine/lua/EngineValues.h"
#include "engine/lua/LuaBinder.h"
#include "framework/audio/AudioMgr.h"
#include "framework/luabridge/LuaTarget.h"

namespace M_Logic {

void BindAudio(tw::LuaState& state) {
    using M_Core::CoreAudioMgr;
    using Source = LuaTarget<tw::AudioSource>;
    using Clip = LuaTarget<tw::AudioClip>;
    using Text = const std::string&;
    tw::LuaBinder bind(state);
    bind.Class<CoreAudioMgr, M_Core::BaseManager>("M_Core.CoreAudioMgr")
        .Method("Play", [](CoreAudioMgr& m, Source s, Clip c) { m.Play(s.get(), c.get()); })
        .Method("Play", [](CoreAudioMgr& m, Source s, Clip c, float v) { m.Play(s.get(), c.get(), v); })
        .Method("Play3DVoice", [](CoreAudioMgr& m, Clip c, tw::Vector3 pos) { m.Play3DVoice(c.get(), pos); })
        .Method("Stop", [](CoreAudioMgr& m, Source s) { m.Stop(s.get()); })
        .Method("SetVolume", [](CoreAudioMgr& m, Source s, float v) { m.SetVolume(s.get(), v); });
    bind.Class<AudioMgr, CoreAudioMgr>("M_Logic.AudioMgr")
        .Method("PlayMusic", [](AudioMgr& m, Clip c) { m.PlayMusic(c.get()); })
        .Method("PlayMusic", [](AudioMgr& m, Clip c, float v) { m.PlayMusic(c.get(), v); })
        .Method("PlayMusic", [](AudioMgr& m, Text path) { m.PlayMusic(path); })
        .Method("PlayMusic", [](AudioMgr& m, Text path, float v) { m.PlayMusic(path, v); })
        .Method("PlaySound", [](AudioMgr& m, Clip c) { m.PlaySound(c.get()); })
        .Method("PlaySound", [](AudioMgr& m, Clip c, float v) { m.PlaySound(c.get(), v); })
        .Method("PlaySound", [](AudioMgr& m, Text path) { m.PlaySound(path); })
        .Method("PlaySound", [](AudioMgr& m, Text path, float v) { m.PlaySound(path, v); })
        .Method("PlayByAudioKey", [](AudioMgr& m, Text key, Clip c) { m.PlayByAudioKey(key, c.get()); })
        .Method("PlayByAudioKey", [](AudioMgr& m, Text key, Clip c, float v) { m.PlayByAudioKey(key, c.get(), v); })
        .Method("PlayByAudioKey", [](AudioMgr& m, Text key, Text path) { m.PlayByAudioKey(key, path); })
        .Method("PlayByAudioKey", [](AudioMgr& m, Text key, Text path, float v) { m.PlayByAudioKey(key, path, v); })
        .Method("SetVolumeByAudioKey", &AudioMgr::SetVolumeByAudioKey)
        .Method("SetVolumeByAudioStyle", &AudioMgr::SetVolumeByAudioStyle)
        .Method("SetMusicVolume", &AudioMgr::SetMusicVolume)
        .Method("SetSoundVolume", &AudioMgr::SetSoundVolume)
        .Method("StopByAudioKey", &AudioMgr::StopByAudioKey)
        .Method("StopByAudioStyle", &AudioMgr::StopByAudioStyle)
        .Method("StopMusic", &AudioMgr::StopMusic)
        .Method("StopSound", &AudioMgr::StopSound)
        .Method("CreateAudioSource", &AudioMgr::CreateAudioSource)
        .Method("GetAudioSource", &AudioMgr::GetAudioSource)
        .Method("GetFreeAudioSourceByAudioStyle", &AudioMgr::GetFreeAudioSourceByAudioStyle);
}

}  // namespace M_Logic
