/*
 * Opens a window through the backend asked for and saves what a window last drew as an image file.
 * OpenWindow tries SDL or the offscreen renderer first and ends at the null window when Auto finds
 * no display or Null was asked for. A refusal comes back as a result carrying the reason.
 */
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
    // Reached only by a value outside the enum, since each enumerator returns above.
    return "?";
}

RenderResult<std::unique_ptr<Window>> OpenWindow(WindowBackend backend, const std::string& title) {
    std::unique_ptr<Window> window;
    std::string sdlError;
    if (backend == WindowBackend::Offscreen) {
        std::string error;
        window = OpenOffscreenWindow(error);
        if (!window) return {RenderCode::NoDisplay, error};
    } else if (backend != WindowBackend::Null) {
        window = OpenSdlWindow(title, sdlError);
        if (!window && backend == WindowBackend::Sdl) return {RenderCode::NoDisplay, sdlError};
    }
    // Auto arrives here empty-handed when SDL failed; its error is kept in sdlError for the log
    // line below.
    if (!window) window = OpenNullWindow();
    std::string line = std::string("Window: ") + window->BackendName();
    if (backend == WindowBackend::Auto && !sdlError.empty()) line += " (sdl: " + sdlError + ")";
    EngineLog::Info(line);
    return window;
}

RenderStatus Window::SaveScreenshot(const std::string& path) {
    auto pixels = ReadPixels();
    if (!pixels) return pixels.AsStatus();
    std::string error;
    // The rows are tightly packed, so the stride is four bytes times the width.
    if (!image::WriteImageFile(path, {pixels->width, pixels->height, pixels->rgba.data(), pixels->width * 4}, error))
        return {RenderCode::WriteFailed, error};
    return RenderStatus::Ok();
}

}  // namespace tw
