// An SDL audio device fed from the main thread: each frame the engine mixes what keeps the
// device's queue about three frames ahead, and SDL plays it on its own thread. Every SDL call of
// the audio engine lives in this file, so the SDL stack is needed only when a device is opened.
#include <SDL.h>

#include <algorithm>

#include "engine/audio/AudioBackend.h"

namespace tw {

namespace {

constexpr int kRate = 48000;
// Queue ahead: enough for a slow frame, short enough that a new sound starts promptly.
constexpr double kLeadSeconds = 0.06;

class SdlBackend : public AudioBackend {
public:
    SdlBackend(SDL_AudioDeviceID device, std::string driver, int rate)
        : _device(device), _driver(std::move(driver)), _rate(rate) {}
    ~SdlBackend() override {
        SDL_CloseAudioDevice(_device);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    std::string Describe() const override { return "SDL device '" + _driver + "'"; }
    int SampleRate() const override { return _rate; }
    size_t FramesWanted(double) override {
        size_t queued = SDL_GetQueuedAudioSize(_device) / (2 * sizeof(float));
        auto lead = static_cast<size_t>(kLeadSeconds * _rate);
        return queued >= lead ? 0 : lead - queued;
    }
    bool Audible() const override { return true; }
    void Write(std::span<const float> stereo) override {
        if (!stereo.empty())
            SDL_QueueAudio(_device, stereo.data(), static_cast<Uint32>(stereo.size() * sizeof(float)));
    }

private:
    SDL_AudioDeviceID _device;
    std::string _driver;
    int _rate;
};

}  // namespace

AudioResult<std::unique_ptr<AudioBackend>> OpenSdlAudioBackend() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        return {AudioCode::NoDevice, std::string("SDL audio couldn't start: ") + SDL_GetError()};
    }
    const char* driver = SDL_GetCurrentAudioDriver();
    std::string driverName = driver ? driver : "unknown";
    // The dummy driver opens but plays nothing: that is the silent output's job.
    if (driverName == "dummy" || driverName == "disk") {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return {AudioCode::NoDevice, "SDL's audio driver is '" + driverName + "', which plays nothing"};
    }
    SDL_AudioSpec want{};
    want.freq = kRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    SDL_AudioSpec have{};
    SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return {AudioCode::NoDevice, std::string("no audio device opens: ") + SDL_GetError()};
    }
    SDL_PauseAudioDevice(device, 0);
    return std::unique_ptr<AudioBackend>(std::make_unique<SdlBackend>(device, driverName, have.freq > 0 ? have.freq : kRate));
}

}  // namespace tw
