#pragma once
// A desktop window for the player: draws the UI of the loaded scenes every frame and feeds
// pointer and key events into the runtime's input. Closing the window quits the runtime.
#include <memory>
#include <string>

namespace tw {

class Runtime;

class Window {
public:
    virtual ~Window() = default;
    // Moves pending window events into the runtime's input; false once the window was closed.
    virtual bool PollEvents(Runtime& runtime) = 0;
    // Draws the current frame.
    virtual void Draw(const Runtime& runtime) = 0;
    // Writes what was drawn last as a BMP file; false (with the reason) on failure.
    virtual bool SaveScreenshot(const std::string& path, std::string& error) = 0;
};

// Opens an SDL window of the screen's current size. Null, with the reason, when no window can
// be opened (no display, no video driver).
std::unique_ptr<Window> OpenSdlWindow(const std::string& title, std::string& error);

}  // namespace tw
