#pragma once
// The null window: the window interface with no display behind it, for headless runs. Drawing
// counts frames and keeps nothing, input comes only from the runtime's simulated input, and it
// is never closed.
#include <memory>

#include "engine/render/Window.h"

namespace tw {

std::unique_ptr<Window> OpenNullWindow();

}  // namespace tw
