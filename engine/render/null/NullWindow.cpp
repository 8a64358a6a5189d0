/*
 * Implements the window interface without a display: polling reports the window as open, drawing
 * raises a counter, and reading pixels fails, so a screenshot ends with NoPixels before a file is
 * written.
 */
#include "engine/render/null/NullWindow.h"

namespace tw {

namespace {

class NullWindow : public Window {
public:
    const char* BackendName() const override { return "null"; }
    bool PollEvents(Runtime&) override { return true; }
    void Draw(const Runtime&) override { ++_frames; }
    RenderResult<FramePixels> ReadPixels() override {
        return {RenderCode::NoPixels, "the null window keeps no pixels (draw offscreen or in a window for screenshots)"};
    }
    int64_t FramesDrawn() const override { return _frames; }

private:
    int64_t _frames = 0;
};

}  // namespace

std::unique_ptr<Window> OpenNullWindow() {
    return std::make_unique<NullWindow>();
}

}  // namespace tw
