#pragma once
// CoreAudioMgr: the four primitive operations on one sound emitter. A missing emitter or clip
// (absent or destroyed) makes each of them do nothing.
#include "engine/assets/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/maths/Math.h"
#include "engine/core/TypeName.h"
#include "framework/core/BaseManager.h"

namespace M_Core {

class CoreAudioMgr : public M_Core::BaseManager {
public:
    TW_TYPE_NAME("M_Core.CoreAudioMgr")

    // Sets the volume unless mVolume is exactly -1, sets the clip and starts it from its start.
    void Play(tw::AudioSource* mSource, tw::AudioClip* mClip, float mVolume = -1);
    // Plays the clip once at a world position on a temporary emitter removed when it ends.
    void Play3DVoice(tw::AudioClip* mClip, tw::Vector3 mPos);
    // Stops an emitter that has a clip and clears its clip.
    void Stop(tw::AudioSource* mSource);
    // Passes mVolume to the emitter as it is (-1 means nothing special here).
    void SetVolume(tw::AudioSource* mSource, float mVolume);
};

}  // namespace M_Core
