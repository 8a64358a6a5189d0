/*
 * Lets audio tests run without sound files or a sound device, by producing clip bytes in memory
 * and capturing mixed samples in a vector. A test makes a clip, attaches it to a source and steps
 * the runtime, which drives the audio engine; with the fake output installed, the samples can then
 * be read back. Sources hold plain pointers to clips, so the fixture keeps the clips alive longer
 * than the runtime.
 */
#pragma once
// Clips made on the spot (a WAV written by hand, Ogg and MP3 encoded by libsndfile), a runtime
// with one scene object, and a fake output that keeps what it was given.
#include <sndfile.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/AudioClip.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "tests/support/ErrorCapture.h"
#include "tests/support/TempDir.h"

namespace twtest {

// 16-bit PCM WAV of the given interleaved samples (-1..1).
inline std::string WavBytes(const std::vector<float>& samples, int channels, int rate) {
    auto put32 = [](std::string& s, uint32_t v) {
        for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    auto put16 = [](std::string& s, uint16_t v) {
        s.push_back(static_cast<char>(v & 0xFF));
        s.push_back(static_cast<char>(v >> 8));
    };
    std::string data;
    // Samples must stay within -1..1 to fit 16 bits. For example 0.5 becomes 16383.5 and rounds to
    // 16384, and -1 becomes -32767.
    for (float f : samples) put16(data, static_cast<uint16_t>(static_cast<int16_t>(std::lround(f * 32767))));
    std::string s = "RIFF";
    // The RIFF size leaves out its own first 8 bytes: 4 for WAVE, 24 for the format chunk and 8
    // for the data header make 36, plus the samples.
    put32(s, static_cast<uint32_t>(36 + data.size()));
    s += "WAVEfmt ";
    put32(s, 16);
    put16(s, 1);
    put16(s, static_cast<uint16_t>(channels));
    put32(s, static_cast<uint32_t>(rate));
    // Bytes per second, then bytes per frame: 48000 Hz mono gives 96000 and 2.
    put32(s, static_cast<uint32_t>(rate * channels * 2));
    put16(s, static_cast<uint16_t>(channels * 2));
    put16(s, 16);
    s += "data";
    put32(s, static_cast<uint32_t>(data.size()));
    return s + data;
}

// A constant-value clip of seconds length.
inline std::string ConstantWav(float value, double seconds, int channels = 1, int rate = 48000) {
    // The frame count is cut to a whole number before it is multiplied by the channels, so no
    // frame is left incomplete.
    return WavBytes(std::vector<float>(static_cast<size_t>(seconds * rate) * channels, value), channels, rate);
}

// A sine encoded by libsndfile in the given major|sub format, read back as bytes.
inline std::string EncodedSine(int format, double seconds, int rate, int channels) {
    TempDir dir;
    std::string path = (dir.Path() / "clip").string();
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = channels;
    info.format = format;
    SNDFILE* sf = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!sf) return {};
    std::vector<float> frames(static_cast<size_t>(seconds * rate) * channels);
    // The integer division gives every channel of a frame the same value: in stereo, items 4 and 5
    // both belong to frame 2.
    for (size_t i = 0; i < frames.size(); ++i)
        frames[i] = 0.5f * std::sin(static_cast<float>(i / channels) * 0.05f);
    sf_writef_float(sf, frames.data(), static_cast<sf_count_t>(frames.size() / channels));
    // Closing writes out what the encoder still holds, so it has to come before the file is read.
    sf_close(sf);
    FILE* f = std::fopen(path.c_str(), "rb");
    std::string bytes;
    char buf[4096];
    for (size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) bytes.append(buf, n);
    std::fclose(f);
    return bytes;
}

// Records every write; wants a fixed number of frames per frame.
class FakeOutput : public tw::AudioBackend {
public:
    explicit FakeOutput(size_t framesPerStep, int rate = 48000) : _frames(framesPerStep), _rate(rate) {}
    std::string Describe() const override { return "fake"; }
    int SampleRate() const override { return _rate; }
    // The elapsed time is ignored, so a test knows exactly how many samples each step yields.
    size_t FramesWanted(double) override { return _frames; }
    bool Audible() const override { return true; }
    void Write(std::span<const float> stereo) override { written.insert(written.end(), stereo.begin(), stereo.end()); }
    std::vector<float> written;

private:
    size_t _frames;
    int _rate;
};

class AudioTest : public ::testing::Test {
protected:
    // Owns the clips made by Clip().
    tw::AudioClip* Clip(const std::string& name, std::string bytes) {
        std::string error;
        auto clip = tw::AudioClip::Decode(name, std::move(bytes), error);
        EXPECT_TRUE(clip) << error;
        // The vector may move its pointers as it grows, but the clips stay in place, so addresses
        // returned earlier remain valid.
        clips.push_back(std::move(clip));
        return clips.back().get();
    }
    tw::AudioSource* Source(tw::AudioClip* clip, float volume = 1, bool loop = false) {
        auto* s = rt.ActiveScene().CreateObject("emitter")->AddComponent<tw::AudioSource>();
        s->clip = clip;
        s->SetVolume(volume);
        s->loop = loop;
        return s;
    }
    FakeOutput& UseFake(size_t framesPerStep, int rate = 48000) {
        auto out = std::make_unique<FakeOutput>(framesPerStep, rate);
        // The reference is taken before ownership passes to the engine and is valid only while the
        // engine keeps this backend.
        FakeOutput& ref = *out;
        tw::AudioEngine::Of(rt).UseBackend(std::move(out));
        return ref;
    }
    void Steps(int n, float dt = 1.0f / 60) {
        for (int i = 0; i < n; ++i) rt.Step(dt);
    }

    ErrorCapture errors;
    std::vector<std::unique_ptr<tw::AudioClip>> clips;
    // Declared after the clips and so destroyed before them, which means no source outlives the
    // clip it points to.
    tw::Runtime rt;
};

}  // namespace twtest
