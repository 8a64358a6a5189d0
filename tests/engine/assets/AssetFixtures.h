#pragma once
// Fixtures of the asset tests: bundle files written with the packer's bundle writer, tiny
// generated images and clips, and a capture of the engine's error log.
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Runtime.h"
#include "tests/support/Png.h"
#include "engine/platform/Log.h"
#include "tests/engine/platform/TempDir.h"
#include "tools/pack/lib/BundleWriter.h"
#include "tools/pack/lib/ToneWriter.h"

namespace twtest {

struct FixtureObject {
    std::string name;
    tw::AssetKind kind;
    std::string path;
    std::string bytes;
    tw::Json data = nullptr;
};

inline std::string BundleBytes(const std::string& bundleName, const std::vector<FixtureObject>& objects) {
    tw::BundleIndex index;
    index.name = bundleName;
    std::vector<tw::pack::StoredFile> files;
    for (auto& o : objects) {
        index.entries.push_back({o.name, o.kind, o.path, o.data});
        bool stored = false;
        for (auto& f : files) stored = stored || f.path == o.path;
        if (!stored) files.push_back({o.path, o.bytes});
    }
    std::string out, error;
    EXPECT_TRUE(tw::pack::WriteBundle(index, files, out, error)) << error;
    return out;
}

// A PNG of w x h pixels; pixel (x, y) is RGBA (x*40, y*40, 7, 255).
inline std::string PngBytes(int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    auto* px = static_cast<uint8_t*>(s->pixels);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = px + y * s->pitch + x * 4;
            p[0] = static_cast<uint8_t>(x * 40);
            p[1] = static_cast<uint8_t>(y * 40);
            p[2] = 7;
            p[3] = 255;
        }
    return twtest::EncodePng(s);
}

// A WAV of `frames` silent 16-bit frames.
inline std::string WavBytes(int rate, int channels, int frames) {
    return tw::pack::WavFile(std::string(static_cast<size_t>(frames) * channels * 2, '\0'), rate, channels);
}

// Errors written to the engine log while it lives.
class ErrorLog {
public:
    ErrorLog() {
        _id = tw::EngineLog::Subscribe([this](const tw::LogMessage& m) {
            if (m.kind == tw::LogKind::Error) lines.push_back(m.text);
        });
    }
    ~ErrorLog() { tw::EngineLog::Unsubscribe(_id); }
    std::vector<std::string> lines;

private:
    int _id;
};

// Steps the runtime until done() holds (at most ~5 s of real time); the frame count used.
inline int StepUntil(tw::Runtime& rt, const std::function<bool()>& done, int maxFrames = 5000) {
    int frames = 0;
    while (!done() && frames < maxFrames) {
        rt.Step(0.016f);
        ++frames;
        if (!done()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return frames;
}

}  // namespace twtest
