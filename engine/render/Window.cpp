#include "engine/render/Window.h"

#include "engine/platform/Log.h"
#include "engine/render/null/NullWindow.h"
#include "engine/render/sdl/SdlWindow.h"

namespace tw {

const char* WindowBackendName(WindowBackend backend) {
    switch (backend) {
        case WindowBackend::Auto:
            return "auto";
        case WindowBackend::Sdl:
            return "sdl";
        case WindowBackend::Null:
            return "null";
    }
    return "?";
}

RenderResult<std::unique_ptr<Window>> OpenWindow(WindowBackend backend, const std::string& title) {
    std::unique_ptr<Window> window;
    std::string sdlError;
    if (backend != WindowBackend::Null) {
        window = OpenSdlWindow(title, sdlError);
        if (!window && backend == WindowBackend::Sdl) return {RenderCode::NoDisplay, sdlError};
    }
    if (!window) window = OpenNullWindow();
    std::string line = std::string("Window: ") + window->BackendName();
    if (backend == WindowBackend::Auto && !sdlError.empty()) line += " (sdl: " + sdlError + ")";
    EngineLog::Info(line);
    return window;
}

}  // namespace tw
