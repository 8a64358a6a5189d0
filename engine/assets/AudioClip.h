#pragma once
// An audio clip: the encoded file (WAV, Ogg Vorbis/Opus or MP3) kept for the audio backend to
// play, with the facts read from its headers: channels, sample rate, samples and length.
// Reading the headers needs no audio device, so headless runs load clips like any other.
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "engine/assets/AssetObject.h"

namespace tw {

enum class AudioFormat { Wav, Ogg, Mp3 };

struct AudioInfo {
    AudioFormat format = AudioFormat::Wav;
    int channels = 0;
    int frequency = 0;     // samples per second and channel
    uint64_t samples = 0;  // per channel
};

// Reads the headers of an encoded clip; false with the reason in error when the bytes are not
// a WAV, Ogg or MP3 file it understands.
bool ReadAudioInfo(std::span<const uint8_t> bytes, AudioInfo& out, std::string& error);

class AudioClip : public AssetObject {
public:
    static constexpr AssetKind kKind = AssetKind::Audio;
    AudioClip(std::string name, AudioInfo info, std::string bytes)
        : AssetObject(std::move(name)), _info(info), _bytes(std::move(bytes)) {}

    std::string TypeName() const override { return "AudioClip"; }
    AssetKind Kind() const override { return kKind; }

    AudioFormat Format() const { return _info.format; }
    int Channels() const { return _info.channels; }
    int Frequency() const { return _info.frequency; }
    uint64_t Samples() const { return _info.samples; }
    // Seconds.
    float Length() const {
        return _info.frequency > 0 ? static_cast<float>(static_cast<double>(_info.samples) / _info.frequency)
                                   : 0.0f;
    }
    std::span<const uint8_t> Bytes() const {
        return {reinterpret_cast<const uint8_t*>(_bytes.data()), _bytes.size()};
    }

    // Null with the reason in error when the bytes are not a clip ReadAudioInfo understands.
    static std::unique_ptr<AudioClip> Decode(std::string name, std::string bytes, std::string& error);

private:
    AudioInfo _info;
    std::string _bytes;
};

}  // namespace tw
