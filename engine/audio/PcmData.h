#pragma once
// PcmData: a clip decoded to interleaved float samples, shared by every source that plays it.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/AudioResult.h"

namespace tw {

struct PcmData {
    int channels = 0;
    int frequency = 0;  // frames per second
    std::vector<float> samples;
    uint64_t Frames() const { return channels > 0 ? samples.size() / static_cast<size_t>(channels) : 0; }
};

// Limits of a decoded clip; longer or wider clips are refused before they fill memory.
inline constexpr int kMaxClipChannels = 8;
inline constexpr uint64_t kMaxClipSamples = uint64_t(48000) * 2 * 60 * 10;  // 10 minutes of 48 kHz stereo

// Decodes WAV, Ogg Vorbis or MP3 bytes. Fails Malformed, TooLarge (over the channel or length
// limits) or Unsupported (a rate out of range), with the reason.
AudioResult<std::shared_ptr<const PcmData>> DecodePcm(std::span<const uint8_t> bytes);

}  // namespace tw
