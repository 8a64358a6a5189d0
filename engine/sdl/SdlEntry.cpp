// The entry point of libtidewell_sdl.so: the factories of the SDL backends, for LoadSdlBackends.
#include "engine/audio/AudioBackend.h"
#include "engine/platform/SdlModule.h"
#include "engine/render/sdl/SdlWindow.h"

namespace {

std::unique_ptr<tw::AudioBackend> OpenAudio(std::string& error) {
    auto device = tw::OpenSdlAudioBackend();
    if (!device) {
        error = device.Message();
        return nullptr;
    }
    return device.Take();
}

const tw::SdlBackends kBackends{tw::kSdlModuleVersion, &tw::OpenSdlWindow, &tw::OpenOffscreenWindow, &OpenAudio};

}  // namespace

extern "C" const tw::SdlBackends* tw_sdl_backends() {
    return &kBackends;
}
