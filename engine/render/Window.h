#pragma once
// The window behind which the player draws and takes input, one interface for three backends:
// sdl/ (a desktop window on SDL2, or an offscreen picture drawn by SDL's software renderer, which
// needs no display) and null/ (no display and no pixels: headless runs). OpenWindow chooses the
// backend at start and logs the choice once.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/RenderResult.h"

namespace tw {

class Runtime;

// A drawn picture: RGBA rows top to bottom, opaque.
struct FramePixels {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
};

class Window {
public:
    virtual ~Window() = default;
    // "sdl", "offscreen" or "null".
    virtual const char* BackendName() const = 0;
    // Moves pending window events into the runtime's input; false once the window was closed.
    virtual bool PollEvents(Runtime& runtime) = 0;
    // Draws the current frame.
    virtual void Draw(const Runtime& runtime) = 0;
    // What was drawn last; fails NoPixels when the window keeps none.
    virtual RenderResult<FramePixels> ReadPixels() = 0;
    // Writes what was drawn last as a PNG file, or a BMP when the name ends in ".bmp"; fails
    // NoPixels, or WriteFailed naming the file and the reason.
    RenderStatus SaveScreenshot(const std::string& path);
    // Frames drawn since the window opened.
    virtual int64_t FramesDrawn() const = 0;
};

enum class WindowBackend {
    Auto,  // the SDL window when one can open, the null window otherwise
    Sdl,
    Offscreen,  // SDL's software renderer on a picture of the screen's size: no display needed
    Null,
};

const char* WindowBackendName(WindowBackend backend);

// Opens a window of the screen's current size with the backend asked for, and logs the backend
// chosen ("Window: sdl"; with Auto and no display, "Window: null (sdl: <why>)").
// Fails NoDisplay, with the reason, only when Sdl or Offscreen was asked for and can't open.
RenderResult<std::unique_ptr<Window>> OpenWindow(WindowBackend backend, const std::string& title);

}  // namespace tw
