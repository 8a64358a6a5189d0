#pragma once
// The player's window, the SDL one or the null one of headless runs: polls its events into the
// runtime's input and draws every frame; closing it quits the run.
#include <memory>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/render/Window.h"

namespace tw::player {

// A screenshot taken right after a given frame is drawn.
struct FrameShot {
    std::string path;
    int64_t frame = 0;  // 1 is the first frame drawn
    bool taken = false;
    std::string error;  // why saving failed
};

// Opens the window (OpenWindow) and hooks it into the runtime's drawing step; with a shot, saves
// it after its frame. Null, with the reason, when the backend asked for can't open.
std::unique_ptr<Window> AttachWindow(Runtime& runtime, WindowBackend backend, const std::string& title,
                                     std::string& error, FrameShot* shot = nullptr);

}  // namespace tw::player
