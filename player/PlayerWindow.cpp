/*
 * Opens the window and installs the drawer that the runtime calls to draw, save the requested
 * screenshot and poll events, in that order.
 */
#include "player/PlayerWindow.h"

namespace tw::player {

std::unique_ptr<Window> AttachWindow(Runtime& runtime, WindowBackend backend, const std::string& title,
                                     std::string& error, FrameShot* shot) {
    auto opened = OpenWindow(backend, title);
    if (!opened) {
        error = opened.Message();
        return nullptr;
    }
    std::unique_ptr<Window> window = opened.Take();
    // The caller owns the window; the drawer only borrows it.
    Window* raw = window.get();
    // Events polled after drawing frame N are applied at the start of frame N + 1.
    runtime.SetDrawer([raw, &runtime, shot] {
        raw->Draw(runtime);
        if (shot && !shot->taken && raw->FramesDrawn() == shot->frame) {
            // Set before saving, so a failed save is reported once and not tried again.
            shot->taken = true;
            if (auto saved = raw->SaveScreenshot(shot->path); !saved) shot->error = saved.Message();
        }
        // Closing the window is a normal end, with status 0.
        if (!raw->PollEvents(runtime)) runtime.Quit(0);
    });
    return window;
}

}  // namespace tw::player
