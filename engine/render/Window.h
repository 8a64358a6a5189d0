#pragma once
// The window behind which the player draws and takes input, one interface for two backends:
// sdl/ (a desktop window on SDL2) and null/ (no display: headless runs). OpenWindow chooses the
// backend at start and logs the choice once.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/render/RenderResult.h"

namespace tw {

class Runtime;

class Window {
public:
    virtual ~Window() = default;
    // "sdl" or "null".
    virtual const char* BackendName() const = 0;
    // Moves pending window events into the runtime's input; false once the window was closed.
    virtual bool PollEvents(Runtime& runtime) = 0;
    // Draws the current frame.
    virtual void Draw(const Runtime& runtime) = 0;
    // Writes what was drawn last as a BMP file; false (with the reason) on failure.
    virtual bool SaveScreenshot(const std::string& path, std::string& error) = 0;
    // Frames drawn since the window opened.
    virtual int64_t FramesDrawn() const = 0;
};

enum class WindowBackend {
    Auto,  // the SDL window when one can open, the null window otherwise
    Sdl,
    Null,
};

const char* WindowBackendName(WindowBackend backend);

// Opens a window of the screen's current size with the backend asked for, and logs the backend
// chosen ("Window: sdl"; with Auto and no display, "Window: null (sdl: <why>)").
// Fails NoDisplay, with the reason, only when Sdl was asked for and no SDL window can open.
RenderResult<std::unique_ptr<Window>> OpenWindow(WindowBackend backend, const std::string& title);

}  // namespace tw
