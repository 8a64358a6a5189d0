#include "engine/render/Window.h"

#include "engine/assets/image/ImageEncode.h"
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
        case WindowBackend::Offscreen:
            return "offscreen";
        case WindowBackend::Null:
            return "null";
    }
    return "?";
}

std::unique_ptr<Window> OpenWindow(WindowBackend backend, const std::string& title, std::string& error) {
    std::unique_ptr<Window> window;
    std::string sdlError;
    if (backend == WindowBackend::Offscreen) {
        window = OpenOffscreenWindow(error);
        if (!window) return nullptr;
    } else if (backend != WindowBackend::Null) {
        window = OpenSdlWindow(title, sdlError);
        if (!window && backend == WindowBackend::Sdl) {
            error = sdlError;
            return nullptr;
        }
    }
    if (!window) window = OpenNullWindow();
    std::string line = std::string("Window: ") + window->BackendName();
    if (backend == WindowBackend::Auto && !sdlError.empty()) line += " (sdl: " + sdlError + ")";
    EngineLog::Info(line);
    return window;
}

bool Window::SaveScreenshot(const std::string& path, std::string& error) {
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    if (!ReadPixels(rgba, w, h, error)) return false;
    return image::WriteImageFile(path, {w, h, rgba.data(), w * 4}, error);
}

}  // namespace tw
