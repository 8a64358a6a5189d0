#pragma once
// AudioSource: an emitter on a scene object. It plays its clip at its volume, once or looping,
// from Play() on (or from its creation when playOnAwake is set), and reports whether it is
// playing and how far it got. Spatial sources are attenuated and panned by their distance and
// direction from the listener. The audio engine of the runtime advances every source once a
// frame; a source on an object outside every loaded scene stays silent.
#include <memory>

#include "engine/assets/AudioClip.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Component.h"
#include "engine/maths/Math.h"
#include "engine/core/Reflection.h"
#include "engine/core/TypeName.h"

namespace tw {

class AudioEngine;

class AudioSource : public Behaviour {
public:
    TW_TYPE_NAME("AudioSource")

    Ref<AudioClip> clip;
    bool loop = false;
    bool playOnAwake = true;
    bool spatial = false;
    float minDistance = 1;    // full volume up to here
    float maxDistance = 500;  // silent beyond

    // 0..1; values outside are clamped, as the engine's emitters do.
    float Volume() const { return _volume; }
    void SetVolume(float volume);

    // Starts the clip from its start (restarting it when playing). Nothing without a clip or
    // when the clip can't be decoded (its error is logged once).
    void Play();
    // Stops and rewinds; the clip stays.
    void Stop();
    // Keeps the position; Play or UnPause goes on from it.
    void Pause();
    void UnPause();
    bool IsPlaying() const { return _playing; }
    bool IsPaused() const { return _paused; }
    // Seconds into the clip.
    float Time() const;
    void SetTime(float seconds);

    // Plays clip once at a world position on a new object "One shot audio" of the active
    // scene, which is destroyed when the clip ends. Returns the source.
    static AudioSource* PlayClipAtPoint(AudioClip* clip, Vector3 position, float volume = 1);

    static void Reflect(TypeBuilder<AudioSource>& t);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AudioEngine;
    // The engine's per-frame step: advances frames output frames, mixing into out when it is
    // not empty. Returns false once the source stopped by itself.
    void Render(AudioEngine& engine, std::span<float> out, size_t frames, int outputRate);
    void Finish();

    float _volume = 1;
    bool _playing = false;
    bool _paused = false;
    bool _destroyWhenDone = false;
    std::shared_ptr<const PcmData> _pcm;
    const AudioClip* _pcmClip = nullptr;  // the clip _pcm was decoded from
    double _position = 0;  // clip frames
};

}  // namespace tw
