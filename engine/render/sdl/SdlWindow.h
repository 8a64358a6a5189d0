#pragma once
// The SDL backend of the window (the only SDL calls of engine/render).
#include <memory>
#include <string>

#include "engine/render/Window.h"

namespace tw {

// Opens an SDL window of the screen's current size. Null, with the reason, when no window can
// be opened (no display, no video driver).
std::unique_ptr<Window> OpenSdlWindow(const std::string& title, std::string& error);

}  // namespace tw
