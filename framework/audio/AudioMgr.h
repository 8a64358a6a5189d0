#pragma once
// AudioMgr: music and sound emitters by style and key.
#include "engine/core/TypeName.h"
#include "framework/audio/CoreAudioMgr.h"

namespace M_Logic {

class AudioMgr : public M_Core::CoreAudioMgr {
public:
    TW_TYPE_NAME("M_Logic.AudioMgr")
};

}  // namespace M_Logic
