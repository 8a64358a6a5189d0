#pragma once
// The mixer: adds voices, each a decoded clip read from a position at a step, into one
// interleaved stereo buffer. A voice at the output's own rate takes a plain multiply-add loop;
// other rates are resampled linearly. Mono clips feed both sides; clips of more channels give
// their first two.
#include <cstddef>
#include <span>

#include "engine/audio/PcmData.h"

namespace tw {

struct MixVoice {
    const PcmData* pcm = nullptr;
    double position = 0;  // clip frames from the start
    double step = 1;      // clip frames per output frame
    float gainLeft = 1;
    float gainRight = 1;
    bool loop = false;
};

// Adds out.size() / 2 frames of the voice into out and moves its position on. False once a voice
// that doesn't loop has passed its end (the rest of out is left as it was).
bool MixVoiceInto(MixVoice& voice, std::span<float> out);
// Moves the position on by frames output frames without mixing (a silent output); false as above.
bool AdvanceVoice(MixVoice& voice, size_t frames);

}  // namespace tw
