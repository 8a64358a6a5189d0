#pragma once
// AudioStyle and AudioInfo: the style groups of emitters, and one emitter set up in the start
// scene on the settings component (LogicSetting.audioInfo).
#include <string>

#include "engine/assets/AudioClip.h"
#include "engine/core/FieldCodec.h"

namespace M_Core {

// 0 is no style: emitters are never created or grouped for it.
enum class AudioStyle : int32_t { Music = 1, Sound = 2 };

// "Music", "Sound"; the number for any other value.
std::string AudioStyleName(AudioStyle mStyle);

struct AudioInfo {
    std::string audioKey;
    AudioStyle audioStyle = AudioStyle::Sound;
    tw::Ref<tw::AudioClip> audioClip;
    bool isLoop = false;

    static void Reflect(tw::FieldListBuilder<AudioInfo>& f) {
        f.Field("audioKey", &AudioInfo::audioKey)
            .Field("audioStyle", &AudioInfo::audioStyle)
            .Field("audioClip", &AudioInfo::audioClip)
            .Field("isLoop", &AudioInfo::isLoop);
    }
};

}  // namespace M_Core
