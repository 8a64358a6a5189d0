// The output used when no device plays: it takes no samples, and the frames it "wants" follow the
// frame time exactly (fractions carried over), so a clip ends after its length of frames.
#include <cmath>

#include "engine/audio/AudioBackend.h"

namespace tw {

namespace {

class SilentBackend : public AudioBackend {
public:
    explicit SilentBackend(int sampleRate) : _rate(sampleRate) {}
    std::string Describe() const override { return "silent"; }
    int SampleRate() const override { return _rate; }
    size_t FramesWanted(double dt) override {
        if (!(dt > 0)) return 0;
        _elapsed += dt;
        auto total = static_cast<uint64_t>(std::floor(_elapsed * _rate + 1e-6));
        size_t frames = static_cast<size_t>(total - _given);
        _given = total;
        return frames;
    }
    bool Audible() const override { return false; }
    void Write(std::span<const float>) override {}

private:
    int _rate;
    double _elapsed = 0;
    uint64_t _given = 0;
};

}  // namespace

std::unique_ptr<AudioBackend> MakeSilentAudioBackend(int sampleRate) {
    return std::make_unique<SilentBackend>(sampleRate);
}

}  // namespace tw
