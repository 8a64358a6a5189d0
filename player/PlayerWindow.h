#pragma once
// The player's optional desktop window: polls its events into the runtime's input and draws
// every frame; closing it quits the run.
#include <memory>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/render/Window.h"

namespace tw::player {

// Opens the window and hooks it into the runtime's drawing step. Null, with the reason, when
// no window can be opened.
std::unique_ptr<Window> AttachWindow(Runtime& runtime, const std::string& title, std::string& error);

}  // namespace tw::player
