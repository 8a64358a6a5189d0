// Mixing: 32 playing sources mixed by the audio engine into one second of 48 kHz stereo output,
// beside the limit, a plain loop that adds the same samples with the same volumes into a buffer
// of the same size (docs/performance.md, "Audio mixing"). Limit: the engine at most 2x the loop.
#include <benchmark/benchmark.h>

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "RatioReport.h"
#include "engine/assets/AudioClip.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Log.h"
#include "tools/pack/lib/ToneWriter.h"

namespace {

constexpr int kSources = 32;
constexpr int kRate = 48000;
constexpr double kLimit = 2.0;

// An output that takes one second per frame and keeps nothing.
class SecondOutput : public tw::AudioBackend {
public:
    std::string Describe() const override { return "bench"; }
    int SampleRate() const override { return kRate; }
    size_t FramesWanted(double) override { return kRate; }
    bool Audible() const override { return true; }
    void Write(std::span<const float> stereo) override { benchmark::DoNotOptimize(stereo.data()); }
};

// Two seconds of 16-bit stereo noise-like samples, different per source.
std::string ClipBytes(int seed) {
    std::string pcm(static_cast<size_t>(2 * kRate) * 2 * 2, '\0');
    uint32_t x = 2463534242u + static_cast<uint32_t>(seed);
    for (size_t i = 0; i + 1 < pcm.size(); i += 2) {
        x ^= x << 13, x ^= x >> 17, x ^= x << 5;
        auto v = static_cast<int16_t>((x & 0x3FFF) - 0x2000);
        pcm[i] = static_cast<char>(v & 0xFF);
        pcm[i + 1] = static_cast<char>((v >> 8) & 0xFF);
    }
    return tw::pack::WavFile(pcm, kRate, 2);
}

struct Fixture {
    Fixture() {
        auto& engine = tw::AudioEngine::Of(runtime);
        engine.UseBackend(std::make_unique<SecondOutput>());
        for (int i = 0; i < kSources; ++i) {
            std::string error;
            clips.push_back(tw::AudioClip::Decode("clip" + std::to_string(i), ClipBytes(i), error));
            auto* s = runtime.ActiveScene().CreateObject("source")->AddComponent<tw::AudioSource>();
            s->clip = clips.back().get();
            s->loop = true;
            s->SetVolume(0.2f + 0.02f * static_cast<float>(i));
            s->Play();
            sources.push_back(s);
            pcm.push_back(engine.Decoded(*clips.back()));
        }
    }
    tw::Runtime runtime;
    std::vector<std::unique_ptr<tw::AudioClip>> clips;
    std::vector<tw::AudioSource*> sources;
    std::vector<std::shared_ptr<const tw::PcmData>> pcm;
};

void BM_Engine_Mix32SourcesOneSecond(benchmark::State& state) {
    Fixture f;
    auto& engine = tw::AudioEngine::Of(f.runtime);
    for (auto _ : state) engine.Advance(1.0);
    for (auto* s : f.sources)
        if (!s->IsPlaying()) state.SkipWithError("a source stopped");
}

void BM_Limit_PlainAdd32SourcesOneSecond(benchmark::State& state) {
    Fixture f;
    std::vector<float> out(static_cast<size_t>(kRate) * 2);
    size_t at = 0;
    for (auto _ : state) {
        std::fill(out.begin(), out.end(), 0.0f);
        float* o = out.data();
        const size_t n = out.size();
        for (int s = 0; s < kSources; ++s) {
            const float* in = f.pcm[static_cast<size_t>(s)]->samples.data() + at;
            const float v = f.sources[static_cast<size_t>(s)]->Volume();
            for (size_t i = 0; i < n; ++i) o[i] += in[i] * v;
        }
        at = at == 0 ? out.size() : 0;  // the second half of the clip, then the first again
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
}

BENCHMARK(BM_Engine_Mix32SourcesOneSecond)->ComputeStatistics("min", twbench::Fastest);
BENCHMARK(BM_Limit_PlainAdd32SourcesOneSecond)->ComputeStatistics("min", twbench::Fastest);

}  // namespace

int main(int argc, char** argv) {
    tw::EngineLog::SetEcho(false);
    return twbench::RunAndCompare(argc, argv,
                                  {{"BM_Engine_Mix32SourcesOneSecond", "BM_Limit_PlainAdd32SourcesOneSecond"}},
                                  kLimit, "engine mix / plain add");
}
