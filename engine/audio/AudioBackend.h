#pragma once
// AudioBackend: where the mixed output goes. The audio engine asks it each frame how many stereo
// frames it wants and, when it plays them, hands it the mix. Two backends sit in subfolders: sdl/
// (an audio device) and silent/ (no device: time advances with the frames, so headless runs are
// deterministic). Tests declare their own fake.
#include <cstddef>
#include <memory>
#include <span>
#include <string>

#include "engine/audio/AudioResult.h"

namespace tw {

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // "SDL device 'pulseaudio'", "silent".
    virtual std::string Describe() const = 0;
    // Output frames per second (one frame = a left and a right float sample).
    virtual int SampleRate() const = 0;
    // Frames the output needs for a frame that lasted dt seconds.
    virtual size_t FramesWanted(double dt) = 0;
    // Whether the output plays what it is given; a silent output is never handed a mix.
    virtual bool Audible() const = 0;
    // Interleaved stereo samples, FramesWanted frames of them.
    virtual void Write(std::span<const float> stereo) = 0;
};

// Which output the engine should try first.
enum class AudioOutput { Silent, Device };

// The silent output (silent/SilentBackend.cpp).
std::unique_ptr<AudioBackend> MakeSilentAudioBackend(int sampleRate = 48000);
// An SDL audio device (sdl/SdlBackend.cpp); fails NoDevice with the reason when none opens.
AudioResult<std::unique_ptr<AudioBackend>> OpenSdlAudioBackend();

}  // namespace tw
