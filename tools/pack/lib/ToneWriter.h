#pragma once
// Generated clips: a "<name>.tone.json" source file describes a short melody that the packer
// renders to a 16-bit PCM WAV file, so samples carry no audio binaries.
//   {"rate": 22050, "channels": 1,
//    "notes": [{"hz": 440, "seconds": 0.25, "volume": 0.5}, {"hz": 0, "seconds": 0.1}]}
// hz 0 is a rest. The waveform is a triangle computed in integers, so the bytes are the same
// on every machine.
#include <string>

namespace tw::pack {

// The WAV bytes; false with the reason (JSON path included) in error for a bad description.
bool RenderTone(const std::string& description, std::string& wav, std::string& error);

// A WAV file of 16-bit samples (interleaved when channels > 1).
std::string WavFile(const std::string& pcm16, int rate, int channels);

}  // namespace tw::pack
