#pragma once
// AudioEngine: the audio of one runtime. It owns the output backend, the decoded clips and the
// list of sources, and once a frame (a late step) mixes every playing source into the output, or,
// on the silent output, only moves them on by the frame's time.
//
//   tw::AudioEngine::Of(runtime).Open(tw::AudioOutput::Device);  // falls back to silent, logged once
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/assets/AudioClip.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/PcmData.h"
#include "engine/core/Object.h"

namespace tw {

class Runtime;
class AudioSource;
class AudioListener;

class AudioEngine {
public:
    explicit AudioEngine(Runtime& runtime);
    ~AudioEngine();
    AudioEngine(const AudioEngine&) = delete;
    AudioEngine& operator=(const AudioEngine&) = delete;

    static AudioEngine& Of(Runtime& runtime);

    // Chooses the output: Device tries an SDL device first and falls back to the silent output.
    // The choice (and the reason of a fall-back) is logged once; a later call changes nothing.
    // Without a call the engine opens the silent output when it first needs one.
    void Open(AudioOutput preferred);
    // Uses this output instead (tests' fakes); replaces an open one.
    void UseBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend& Backend();

    // The clip's samples, decoded on first use and shared; null when the clip can't be decoded,
    // whose error (naming the clip) is logged the first time only.
    std::shared_ptr<const PcmData> Decoded(const AudioClip& clip);

    // Sources register when they start playing; the engine drops them when destroyed.
    void Add(AudioSource* source);
    void SetListener(AudioListener* listener);
    AudioListener* Listener() const;

    // One frame of dt seconds: the late step the engine subscribes to.
    void Advance(double dt);

private:
    struct CacheEntry {
        Ref<AudioClip> clip;
        std::shared_ptr<const PcmData> pcm;
    };

    Runtime& _runtime;
    int _lateStep = 0;
    std::unique_ptr<AudioBackend> _backend;
    std::vector<Ref<AudioSource>> _sources;
    Ref<AudioListener> _listener;
    std::unordered_map<const AudioClip*, CacheEntry> _decoded;
    std::vector<float> _mix;
};

}  // namespace tw
