/*
 * Plays one clip as a component. Play fetches the decoded samples and registers with the audio
 * engine, which then calls Render each frame to mix or advance the voice until it ends or is
 * stopped. The position counts clip frames, not seconds or output frames, and moves between Render
 * calls. Pause keeps it, while Stop and Play reset it.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"

namespace tw {

void AudioSource::Reflect(TypeBuilder<AudioSource>& t) {
    t.Field("clip", &AudioSource::clip)
        .Field("volume", &AudioSource::_volume)
        .Field("loop", &AudioSource::loop)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Field("spatial", &AudioSource::spatial)
        .Field("minDistance", &AudioSource::minDistance)
        .Field("maxDistance", &AudioSource::maxDistance)
        .Operation("Play", &AudioSource::Play)
        .Operation("Stop", &AudioSource::Stop)
        .Operation("Pause", &AudioSource::Pause);
}

void AudioSource::SetVolume(float volume) {
    // Clamping would let NaN through, so it becomes silence first.
    _volume = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
}

void AudioSource::Play() {
    _playing = false;
    _paused = false;
    _position = 0;
    AudioClip* c = clip.Get();
    Runtime* rt = GetRuntime();
    if (!c || !rt) return;
    AudioEngine& engine = AudioEngine::Of(*rt);
    _pcm = engine.Decoded(*c);
    // Remembers which clip the samples came from; UnPause and Render compare it with the current
    // clip to notice a swap.
    _pcmClip = c;
    if (!_pcm) return;
    _playing = true;
    engine.Add(this);
}

void AudioSource::Stop() {
    _playing = false;
    _paused = false;
    _position = 0;
}

void AudioSource::Pause() {
    if (!_playing) return;
    _playing = false;
    _paused = true;
}

void AudioSource::UnPause() {
    if (!_paused) return;
    _paused = false;
    // If the clip was swapped during the pause, the source stays stopped, and only Play starts it
    // again.
    if (!_pcm || clip.Get() != _pcmClip) return;
    Runtime* rt = GetRuntime();
    if (!rt) return;
    _playing = true;
    // The engine drops sources that aren't playing, so a resumed one must register again.
    AudioEngine::Of(*rt).Add(this);
}

float AudioSource::Time() const {
    if (!_pcm || _pcm->frequency <= 0) return 0;
    return static_cast<float>(_position / _pcm->frequency);
}

void AudioSource::SetTime(float seconds) {
    // Written as a negated comparison so that NaN is refused along with negative times.
    if (!_pcm || !(seconds >= 0)) return;
    _position = std::min(static_cast<double>(seconds) * _pcm->frequency, static_cast<double>(_pcm->Frames()));
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip && !_playing) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::Render(AudioEngine& engine, std::span<float> out, size_t frames, int outputRate) {
    if (!_playing) return;
    // A clip changed under a playing source stops it, like a new clip on a fresh source.
    if (!_pcm || clip.Get() != _pcmClip || !IsActiveAndEnabled()) {
        Stop();
        return;
    }
    float left = _volume, right = _volume;
    AudioListener* listener = engine.Listener();
    if (spatial && listener && listener->IsActiveAndEnabled()) {
        Vector3 delta = GetTransform()->Position() - listener->GetTransform()->Position();
        float d = delta.Length();
        // Full volume up to minDistance, then falling with distance, and silent from maxDistance
        // on. With limits 1 and 50, a distance of 4 gives 0.25.
        float gain = d <= minDistance ? 1.0f : d >= maxDistance ? 0.0f : minDistance / d;
        // The cosine between the direction to the source and the listener's right: 1 is fully
        // right, -1 fully left. At nearly zero distance there is no direction to divide out, so
        // the sound stays centred.
        float pan = d > 1e-6f ? Vector3::Dot(delta / d, listener->GetTransform()->Rotation() * Vector3{1, 0, 0}) : 0;
        // Panning only lowers the far side: a pan of 0.5 halves left and leaves right at the full
        // gain.
        left *= gain * (1 - std::max(0.0f, pan));
        right *= gain * (1 + std::min(0.0f, pan));
    }
    // The step is clip frames per output frame: a 24000 Hz clip on a 48000 Hz output moves 0.5
    // each.
    MixVoice voice{_pcm.get(), _position, static_cast<double>(_pcm->frequency) / outputRate, left, right, loop};
    bool going = out.empty() ? AdvanceVoice(voice, frames) : MixVoiceInto(voice, out.first(frames * 2));
    // Stored before Finish, whose Stop resets it to 0.
    _position = voice.position;
    if (!going) Finish();
}

void AudioSource::Finish() {
    Stop();
    if (_destroyWhenDone && Owner()) Destroy(Owner());
}

AudioSource* AudioSource::PlayClipAtPoint(AudioClip* clip, Vector3 position, float volume) {
    Runtime* rt = Runtime::Current();
    if (!clip || !rt) return nullptr;
    SceneObject* o = rt->ActiveScene().CreateObject("One shot audio");
    o->GetTransform()->SetPosition(position);
    auto* s = o->AddComponent<AudioSource>();
    // Keeps a later enable from replaying the one-shot.
    s->playOnAwake = false;
    s->spatial = true;
    s->clip = clip;
    s->SetVolume(volume);
    s->_destroyWhenDone = true;
    s->Play();
    // A clip that can't be decoded never reaches Finish, so its object is removed here.
    if (!s->IsPlaying()) {
        DestroyImmediate(o);
        return nullptr;
    }
    return s;
}

}  // namespace tw
