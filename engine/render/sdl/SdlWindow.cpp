#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/assets/Font.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/Texture.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/render/sdl/SdlWindow.h"
#include "engine/ui/UiDrawList.h"

namespace tw {

namespace {

// Font files tried for texts whose graphic names no font asset.
const char* kFallbackFonts[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf",
    "/usr/share/fonts/truetype/freefont/FreeSans.ttf",
};

SDL_Color ToSdl(const Color& c) {
    auto u8 = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return {u8(c.r), u8(c.g), u8(c.b), u8(c.a)};
}

class SdlWindow : public Window {
public:
    const char* BackendName() const override { return "sdl"; }
    int64_t FramesDrawn() const override { return _frames; }

    ~SdlWindow() override {
        for (auto& [key, font] : _fonts) TTF_CloseFont(font);
        for (auto& [id, tex] : _textures) SDL_DestroyTexture(tex.texture);
        if (_renderer) SDL_DestroyRenderer(_renderer);
        if (_window) SDL_DestroyWindow(_window);
        if (TTF_WasInit()) TTF_Quit();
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
        if (!_renderer) _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_SOFTWARE);
        if (!_renderer) {
            error = std::string("SDL renderer: ") + SDL_GetError();
            return false;
        }
        SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
        SDL_StartTextInput();
        if (TTF_Init() != 0) EngineLog::Warning(std::string("Texts won't be drawn: ") + TTF_GetError());
        return true;
    }

    bool PollEvents(Runtime& runtime) override {
        SDL_Event e;
        Input& input = runtime.GetInput();
        while (SDL_PollEvent(&e)) {
            switch (e.type) {
                case SDL_QUIT:
                    _closed = true;
                    break;
                case SDL_MOUSEBUTTONDOWN:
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
                    float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
                    input.Scroll({static_cast<float>(e.wheel.x) * flip, static_cast<float>(e.wheel.y) * flip});
                    break;
                }
                case SDL_TEXTINPUT:
                    input.TypeText(e.text.text);
                    break;
                case SDL_KEYDOWN:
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
        SDL_SetRenderDrawColor(_renderer, 24, 28, 36, 255);
        SDL_RenderClear(_renderer);
        for (const UiDrawItem& item : BuildUiDrawList(runtime)) {
            if (item.clipped) {
                SDL_Rect clip = ToSdlRect(item.clip);
                SDL_RenderSetClipRect(_renderer, &clip);
            } else {
                SDL_RenderSetClipRect(_renderer, nullptr);
            }
            if (item.kind == UiDrawKind::Text) {
                DrawText(item);
            } else {
                DrawQuad(item);
            }
        }
        SDL_RenderSetClipRect(_renderer, nullptr);
        SDL_RenderPresent(_renderer);
    }

    bool SaveScreenshot(const std::string& path, std::string& error) override {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(_renderer, &w, &h);
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!surface) {
            error = SDL_GetError();
            return false;
        }
        bool ok = SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, surface->pixels,
                                       surface->pitch) == 0 &&
                  SDL_SaveBMP(surface, path.c_str()) == 0;
        if (!ok) error = path + ": " + SDL_GetError();
        SDL_FreeSurface(surface);
        return ok;
    }

private:
    struct CachedTexture {
        SDL_Texture* texture;
        Ref<Texture> source;
    };

    // UI space is y up from the bottom of the screen; SDL's is y down from the top.
    Vector2 ToUi(int x, int y) const { return {static_cast<float>(x), static_cast<float>(Screen::Height() - y)}; }
    SDL_FPoint ToScreen(const Vector3& p) const { return {p.x, static_cast<float>(Screen::Height()) - p.y}; }
    SDL_Rect ToSdlRect(const Rect& r) const {
        return {static_cast<int>(std::floor(r.x)), static_cast<int>(std::floor(Screen::Height() - r.y - r.height)),
                static_cast<int>(std::ceil(r.width)), static_cast<int>(std::ceil(r.height))};
    }

    SDL_Texture* TextureFor(Texture* t) {
        auto it = _textures.find(t->InstanceId());
        if (it != _textures.end() && it->second.source) return it->second.texture;
        if (it != _textures.end()) {
            SDL_DestroyTexture(it->second.texture);
            _textures.erase(it);
        }
        SDL_Texture* tex = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC,
                                             t->Width(), t->Height());
        if (!tex) return nullptr;
        SDL_UpdateTexture(tex, nullptr, t->Pixels().data(), t->Width() * 4);
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        _textures[t->InstanceId()] = {tex, Ref<Texture>(t)};
        return tex;
    }

    void DrawQuad(const UiDrawItem& item) {
        SDL_Color color = ToSdl(item.color);
        SDL_Texture* tex = nullptr;
        Rect uv{0, 0, 1, 1};
        Object* res = item.resource.Get();
        if (auto* sprite = dynamic_cast<Sprite*>(res); sprite && sprite->GetTexture()) {
            Texture* t = sprite->GetTexture();
            tex = TextureFor(t);
            const Rect& r = sprite->TextureRect();
            uv = {r.x / t->Width(), r.y / t->Height(), r.width / t->Width(), r.height / t->Height()};
        } else if (auto* texture = dynamic_cast<Texture*>(res)) {
            tex = TextureFor(texture);
            uv = {item.uvRect.x, 1 - item.uvRect.y - item.uvRect.height, item.uvRect.width, item.uvRect.height};
        }
        // Corners: bottom-left, top-left, top-right, bottom-right; texture rows run top to bottom.
        SDL_Vertex v[4];
        const float us[4] = {uv.x, uv.x, uv.x + uv.width, uv.x + uv.width};
        const float vs[4] = {uv.y + uv.height, uv.y, uv.y, uv.y + uv.height};
        for (int i = 0; i < 4; ++i) v[i] = {ToScreen(item.corners[i]), color, {us[i], vs[i]}};
        const int indices[6] = {0, 1, 2, 0, 2, 3};
        SDL_RenderGeometry(_renderer, tex, v, 4, indices, 6);
    }

    TTF_Font* FontFor(const UiDrawItem& item) {
        if (!TTF_WasInit()) return nullptr;
        int size = item.fontSize > 0 ? item.fontSize : 14;
        auto* fontAsset = dynamic_cast<Font*>(item.resource.Get());
        std::string key = (fontAsset ? std::to_string(fontAsset->InstanceId()) : std::string("default")) + ":" +
                          std::to_string(size);
        if (auto it = _fonts.find(key); it != _fonts.end()) return it->second;
        TTF_Font* font = nullptr;
        if (fontAsset && fontAsset->Size() > 0) {
            SDL_RWops* rw = SDL_RWFromConstMem(fontAsset->Bytes().data(), static_cast<int>(fontAsset->Size()));
            font = TTF_OpenFontRW(rw, 1, size);
        }
        for (const char* path : kFallbackFonts)
            if (!font) font = TTF_OpenFont(path, size);
        if (!font && !_warnedNoFont) {
            _warnedNoFont = true;
            EngineLog::Warning("Texts won't be drawn: no font asset and no system font found");
        }
        if (font) _fonts[key] = font;
        return font;
    }

    void DrawText(const UiDrawItem& item) {
        if (item.text.empty()) return;
        TTF_Font* font = FontFor(item);
        if (!font) return;
        Rect b = item.bounds;
        SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(font, item.text.c_str(), ToSdl(item.color),
                                                              static_cast<Uint32>(std::max(1.0f, b.width)));
        if (!surface) return;
        SDL_Texture* tex = SDL_CreateTextureFromSurface(_renderer, surface);
        SDL_Rect box = ToSdlRect(b);
        int col = static_cast<int>(item.alignment) % 3, row = static_cast<int>(item.alignment) / 3;
        SDL_Rect dst{box.x + (box.w - surface->w) * col / 2, box.y + (box.h - surface->h) * row / 2, surface->w,
                     surface->h};
        SDL_RenderCopy(_renderer, tex, nullptr, &dst);
        SDL_DestroyTexture(tex);
        SDL_FreeSurface(surface);
    }

    SDL_Window* _window = nullptr;
    SDL_Renderer* _renderer = nullptr;
    std::map<int64_t, CachedTexture> _textures;
    int64_t _frames = 0;
    std::map<std::string, TTF_Font*> _fonts;
    bool _closed = false;
    bool _warnedNoFont = false;
};

}  // namespace

std::unique_ptr<Window> OpenSdlWindow(const std::string& title, std::string& error) {
    auto w = std::make_unique<SdlWindow>();
    if (!w->Open(title, error)) return nullptr;
    return w;
}

}  // namespace tw
