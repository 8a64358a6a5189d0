/*
 * Puts frames on screen, or into a memory picture, through two Window implementations that share
 * one drawing path, an SdlPainter working on an SDL renderer. Open builds the chain in order
 * (window or surface, then renderer, then painter), and Draw and ReadPixels need it to have
 * succeeded, because the painter is made last. In the on-screen variant PollEvents turns SDL
 * events into Input calls in UI space, and Draw presents what the painter drew. The offscreen
 * variant draws into a surface and has no events. The two factory functions at the end return only
 * windows whose Open succeeded.
 */
#include <SDL.h>

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/platform/Application.h"
#include "engine/render/sdl/SdlPainter.h"
#include "engine/render/sdl/SdlWindow.h"

namespace tw {

namespace {

class SdlWindow : public Window {
public:
    const char* BackendName() const override { return "sdl"; }
    int64_t FramesDrawn() const override { return _frames; }

    // Teardown runs against the order of Open: the painter works on the renderer, and the renderer
    // on the window. The null checks matter when Open stopped halfway, for then the later members
    // were never set.
    ~SdlWindow() override {
        _painter.reset();
        if (_renderer) SDL_DestroyRenderer(_renderer);
        if (_window) SDL_DestroyWindow(_window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    bool Open(const std::string& title, std::string& error) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            error = std::string("SDL video: ") + SDL_GetError();
            return false;
        }
        _window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, Screen::Width(),
                                   Screen::Height(), SDL_WINDOW_SHOWN);
        if (!_window) {
            error = std::string("SDL window: ") + SDL_GetError();
            return false;
        }
        _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_ACCELERATED);
        // A machine without a usable accelerated driver still gets a window, since the software
        // renderer is tried before giving up. The error text then comes from this second attempt.
        if (!_renderer) _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_SOFTWARE);
        if (!_renderer) {
            error = std::string("SDL renderer: ") + SDL_GetError();
            return false;
        }
        _painter = std::make_unique<SdlPainter>(_renderer);
        // SDL sends SDL_TEXTINPUT events only while text input is started, and PollEvents relies
        // on them for typed characters.
        SDL_StartTextInput();
        return true;
    }

    // Drains the whole SDL queue on each call, so input doesn't lag behind by a frame per event.
    // Returns false once the window was asked to close.
    bool PollEvents(Runtime& runtime) override {
        SDL_Event e;
        Input& input = runtime.GetInput();
        while (SDL_PollEvent(&e)) {
            switch (e.type) {
                case SDL_QUIT:
                    // Only sets the flag: the events queued behind the quit are still delivered,
                    // and later calls go on returning false because nothing resets it.
                    _closed = true;
                    break;
                case SDL_MOUSEBUTTONDOWN:
                    // The left button goes through the pointer calls, the same path as motion,
                    // while right and middle are passed as named mouse buttons.
                    if (e.button.button == SDL_BUTTON_LEFT) input.PointerDown(ToUi(e.button.x, e.button.y));
                    if (e.button.button == SDL_BUTTON_RIGHT)
                        input.MouseButtonDown(MouseButton::Right, ToUi(e.button.x, e.button.y));
                    if (e.button.button == SDL_BUTTON_MIDDLE)
                        input.MouseButtonDown(MouseButton::Middle, ToUi(e.button.x, e.button.y));
                    break;
                case SDL_MOUSEBUTTONUP:
                    if (e.button.button == SDL_BUTTON_LEFT) input.PointerUp(ToUi(e.button.x, e.button.y));
                    if (e.button.button == SDL_BUTTON_RIGHT)
                        input.MouseButtonUp(MouseButton::Right, ToUi(e.button.x, e.button.y));
                    if (e.button.button == SDL_BUTTON_MIDDLE)
                        input.MouseButtonUp(MouseButton::Middle, ToUi(e.button.x, e.button.y));
                    break;
                case SDL_MOUSEMOTION:
                    input.PointerMove(ToUi(e.motion.x, e.motion.y));
                    break;
                case SDL_MOUSEWHEEL: {
                    // With flipped ("natural") scrolling SDL reports the opposite sign, so
                    // multiplying by -1 restores the usual direction: a flipped y of -2 becomes 2.
                    float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
                    input.Scroll({static_cast<float>(e.wheel.x) * flip, static_cast<float>(e.wheel.y) * flip});
                    break;
                }
                case SDL_TEXTINPUT:
                    input.TypeText(e.text.text);
                    break;
                case SDL_KEYDOWN:
                    // SDL repeats the key-down event while a key is held. Dropping the repeats
                    // gives one KeyDown per press, matched by one KeyUp under the same SDL key
                    // name.
                    if (!e.key.repeat) input.KeyDown(SDL_GetKeyName(e.key.keysym.sym));
                    break;
                case SDL_KEYUP:
                    input.KeyUp(SDL_GetKeyName(e.key.keysym.sym));
                    break;
                default:
                    break;
            }
        }
        return !_closed;
    }

    void Draw(const Runtime& runtime) override {
        ++_frames;
        _painter->DrawFrame(runtime);
        SDL_RenderPresent(_renderer);
    }

    RenderResult<FramePixels> ReadPixels() override { return _painter->ReadPixels(); }

private:
    // UI space is y up from the bottom of the screen; SDL's is y down from the top.
    Vector2 ToUi(int x, int y) const { return {static_cast<float>(x), static_cast<float>(Screen::Height() - y)}; }

    SDL_Window* _window = nullptr;
    SDL_Renderer* _renderer = nullptr;
    std::unique_ptr<SdlPainter> _painter;  // released before the renderer
    int64_t _frames = 0;
    bool _closed = false;
};

// The software renderer on a surface: SDL draws the same pixels as into a window, with no video
// subsystem at all.
class OffscreenWindow : public Window {
public:
    const char* BackendName() const override { return "offscreen"; }
    int64_t FramesDrawn() const override { return _frames; }

    // The software renderer draws into the surface's memory, so the surface has to be freed after
    // it.
    ~OffscreenWindow() override {
        _painter.reset();
        if (_renderer) SDL_DestroyRenderer(_renderer);
        if (_surface) SDL_FreeSurface(_surface);
    }

    bool Open(std::string& error) {
        // A screen size of zero or less is raised to 1, so a 0 by 720 screen gives a 1 by 720
        // picture instead of a surface without pixels.
        _surface = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, Screen::Width()), std::max(1, Screen::Height()), 32,
                                                  SDL_PIXELFORMAT_ARGB8888);
        if (!_surface) {
            error = std::string("offscreen picture: ") + SDL_GetError();
            return false;
        }
        _renderer = SDL_CreateSoftwareRenderer(_surface);
        if (!_renderer) {
            error = std::string("SDL software renderer: ") + SDL_GetError();
            return false;
        }
        _painter = std::make_unique<SdlPainter>(_renderer);
        return true;
    }

    // There is nothing to close, so this reports an open window on each call; the end of the run
    // has to be decided by the caller.
    bool PollEvents(Runtime&) override { return true; }

    void Draw(const Runtime& runtime) override {
        ++_frames;
        _painter->DrawFrame(runtime);
    }

    RenderResult<FramePixels> ReadPixels() override { return _painter->ReadPixels(); }

private:
    SDL_Surface* _surface = nullptr;
    SDL_Renderer* _renderer = nullptr;
    std::unique_ptr<SdlPainter> _painter;
    int64_t _frames = 0;
};

}  // namespace

// When Open fails, the half-built window is destroyed on return and its destructor releases what
// was already made, while the reason stays in error.
std::unique_ptr<Window> OpenSdlWindow(const std::string& title, std::string& error) {
    auto w = std::make_unique<SdlWindow>();
    if (!w->Open(title, error)) return nullptr;
    return w;
}

std::unique_ptr<Window> OpenOffscreenWindow(std::string& error) {
    auto w = std::make_unique<OffscreenWindow>();
    if (!w->Open(error)) return nullptr;
    return w;
}

}  // namespace tw
