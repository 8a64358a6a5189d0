#pragma once
// The SDL backends of the window (with sdl/SdlPainter, the only SDL calls of engine/render).
#include <memory>
#include <string>

#include "engine/render/Window.h"

namespace tw {

// Opens an SDL window of the screen's current size. Null, with the reason, when no window can
// be opened (no display, no video driver).
std::unique_ptr<Window> OpenSdlWindow(const std::string& title, std::string& error);
// Opens a picture of the screen's current size drawn by SDL's software renderer: no video driver,
// no display, the same pixels on every machine. It takes no input.
std::unique_ptr<Window> OpenOffscreenWindow(std::string& error);

}  // namespace tw
