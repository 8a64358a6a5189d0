#pragma once
// AudioInfo: one emitter set up in the start scene on the settings component.
#include <string>

#include "engine/core/FieldCodec.h"
#include "engine/core/Object.h"

namespace M_Core {

enum class AudioStyle : int32_t { Music = 1, Sound = 2 };

struct AudioInfo {
    std::string audioKey;
    AudioStyle audioStyle = AudioStyle::Sound;
    tw::Ref<tw::Object> audioClip;  // an audio clip asset
    bool isLoop = false;

    static void Reflect(tw::FieldListBuilder<AudioInfo>& f) {
        f.Field("audioKey", &AudioInfo::audioKey)
            .Field("audioStyle", &AudioInfo::audioStyle)
            .Field("audioClip", &AudioInfo::audioClip)
            .Field("isLoop", &AudioInfo::isLoop);
    }
};

}  // namespace M_Core
