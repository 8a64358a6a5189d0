/*
 * Drives a runtime's audio from a late step: each frame it asks the backend how many frames it
 * wants, lets the playing sources render that many, then clamps and writes the mix. An inaudible
 * backend gets no mix, and sources only move on. Sources join through Add when they start, and get
 * their samples from a cache keyed by clip.
 */
#include "engine/audio/AudioEngine.h"

#include <algorithm>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Log.h"

namespace tw {

AudioEngine::AudioEngine(Runtime& runtime) : _runtime(runtime) {
    // The step captures this, so the destructor must remove it. Unscaled time keeps audio running
    // at its normal rate when game time is scaled.
    _lateStep = _runtime.AddLateStep([this] { Advance(_runtime.Time().unscaledDeltaTime); });
}

AudioEngine::~AudioEngine() {
    _runtime.RemoveLateStep(_lateStep);
}

AudioEngine& AudioEngine::Of(Runtime& runtime) {
    return runtime.Service<AudioEngine>();
}

void AudioEngine::Open(AudioOutput preferred) {
    // Also keeps a backend set earlier through UseBackend.
    if (_backend) return;
    std::string reason;
    if (preferred == AudioOutput::Device) {
        auto device = OpenSdlAudioBackend();
        if (device) {
            _backend = device.Take();
        } else {
            reason = device.Message();
        }
    }
    if (_backend) {
        EngineLog::Info("Audio output: " + _backend->Describe() + " at " +
                        std::to_string(_backend->SampleRate()) + " Hz");
        return;
    }
    _backend = MakeSilentAudioBackend();
    EngineLog::Info(reason.empty() ? "Audio output: silent" : "Audio output: silent (" + reason + ")");
}

void AudioEngine::UseBackend(std::unique_ptr<AudioBackend> backend) {
    _backend = std::move(backend);
}

AudioBackend& AudioEngine::Backend() {
    if (!_backend) Open(AudioOutput::Silent);
    return *_backend;
}

std::shared_ptr<const PcmData> AudioEngine::Decoded(const AudioClip& clip) {
    auto it = _decoded.find(&clip);
    // The key is only an address, which a new clip may reuse after the old one is destroyed; the
    // reference check rejects such a stale entry.
    if (it != _decoded.end() && it->second.clip.Get() == &clip) return it->second.pcm;
    // A new clip: drop the entries of destroyed ones first, so the cache follows the live clips.
    std::erase_if(_decoded, [](const auto& e) { return !e.second.clip; });
    std::shared_ptr<const PcmData> pcm;
    if (auto decoded = DecodePcm(clip.Bytes())) {
        pcm = decoded.Take();
    } else {
        EngineLog::Error("Audio clip '" + clip.Name() + "' can't be played: " + decoded.Message());
    }
    // A failed decode is stored as null too, so later calls return it without decoding or logging
    // again.
    _decoded[&clip] = CacheEntry{Ref<AudioClip>(const_cast<AudioClip*>(&clip)), pcm};
    return pcm;
}

void AudioEngine::Add(AudioSource* source) {
    if (!source) return;
    for (auto& s : _sources)
        if (s.Get() == source) return;
    _sources.emplace_back(source);
}

void AudioEngine::SetListener(AudioListener* listener) {
    _listener = listener;
}

AudioListener* AudioEngine::Listener() const {
    return _listener.Get();
}

void AudioEngine::Advance(double dt) {
    AudioBackend& out = Backend();
    size_t frames = out.FramesWanted(dt);
    if (frames == 0) return;
    std::span<float> mix;
    if (out.Audible()) {
        // Two floats a frame: 800 frames make 1600 samples, zeroed because sources add into them.
        // On an inaudible output mix stays empty, which tells Render to advance only.
        _mix.assign(frames * 2, 0.0f);
        mix = _mix;
    }
    // A source that stops here may destroy its object (one-shots); walk a snapshot.
    std::erase_if(_sources, [](const Ref<AudioSource>& s) { return !s || !s->IsPlaying(); });
    auto sources = _sources;
    for (auto& ref : sources)
        if (AudioSource* s = ref.Get()) s->Render(*this, mix, frames, out.SampleRate());
    if (out.Audible()) {
        // Overlapping sources can sum past full scale, so 0.8 + 0.7 is cut to 1.0.
        for (float& v : _mix) v = std::clamp(v, -1.0f, 1.0f);
        out.Write(_mix);
    }
}

}  // namespace tw
