#pragma once
// The SDL backends (the desktop and offscreen windows of engine/render/sdl, the audio device of
// engine/audio/sdl) are built as a shared module, libtidewell_sdl.so, so that a headless run
// loads no SDL, X11, Wayland or PulseAudio library: the module is loaded the first time a window
// or a device is asked for. Its one entry point, tw_sdl_backends(), hands out the factories below;
// the module takes everything else it uses (the runtime, the UI draw list, textures, the log)
// from the program that loads it.
#include <memory>
#include <string>

#include "engine/platform/PlatformResult.h"

namespace tw {

class Window;
class AudioBackend;

// Changes whenever SdlBackends changes, so a module left over from another build is refused.
inline constexpr int kSdlModuleVersion = 1;
inline constexpr const char* kSdlModuleFile = "libtidewell_sdl.so";
inline constexpr const char* kSdlModuleEntry = "tw_sdl_backends";

struct SdlBackends {
    int version = 0;
    // A desktop window of the screen's size; null with the reason when none opens.
    std::unique_ptr<Window> (*openWindow)(const std::string& title, std::string& error) = nullptr;
    // A picture drawn by SDL's software renderer, no display needed; null with the reason.
    std::unique_ptr<Window> (*openOffscreen)(std::string& error) = nullptr;
    // An audio device; null with the reason when none opens or the driver plays nothing.
    std::unique_ptr<AudioBackend> (*openAudio)(std::string& error) = nullptr;
};

// The module's backends, loaded on the first call and kept for the life of the process: the
// copy already in the process (a program linked with it), else the file beside the program
// (<program folder>/../lib/, then <program folder>/). Fails NotFound naming the places looked
// in, or Unsupported with the loader's reason (a missing symbol, a module of another version).
// Later calls give the first call's outcome.
PlatformResult<const SdlBackends*> LoadSdlBackends();

}  // namespace tw

extern "C" const tw::SdlBackends* tw_sdl_backends();
