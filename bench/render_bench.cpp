// A UI frame drawn offscreen (1280x720, SDL's software renderer) beside its limit in the same run:
// - the painter drawing 60 images (sprites and plain rectangles) and 30 texts of a canvas: the
//   draw list walk, text layout and the piece cache on top of SDL's own drawing;
// - the limit: SDL drawing the same pixels directly: the same 60 rectangles and 30 prepared
//   text textures copied to the same places, nothing else. Limit 1.5x.
// The program prints the ratio and fails when it is over.
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <SDL_ttf.h>

#include <memory>
#include <string>
#include <vector>

#include "RatioReport.h"
#include "engine/assets/Sprite.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Application.h"
#include "engine/render/sdl/SdlPainter.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

// Both grids fit the frame: images take ten columns by six rows, texts five by six. The last image
// ends at x = 20 + 9 * 120 + 100 = 1200 and y = 20 + 5 * 110 + 90 = 660.
constexpr int kWidth = 1280, kHeight = 720, kImages = 60, kTexts = 30;

// Here y counts up from the bottom edge, which is why the direct SDL drawing flips it. Image 23
// sits in column 3, row 2, at (380, 240).
tw::Rect ImageRect(int i) {
    return {static_cast<float>(20 + (i % 10) * 120), static_cast<float>(20 + (i / 10) * 110), 100, 90};
}
tw::Rect TextRect(int i) {
    return {static_cast<float>(30 + (i % 5) * 240), static_cast<float>(40 + (i / 5) * 110), 220, 40};
}
// The multiplier scatters the numbers (0, 7919, 5831, ...) so that no two of the 30 strings are
// equal, and each mixes Latin and Chinese glyphs.
std::string TextOf(int i) {
    return "Player " + std::to_string(i * 7919 % 10007) + " 排行榜";
}

// The renderer draws into the surface, so the surface is declared first and freed last.
struct Offscreen {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ~Offscreen() {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
};

// The sprite keeps to a texture passed as a raw pointer; declared after it, the sprite is
// destroyed first.
struct Scene {
    tw::Runtime rt;
    std::unique_ptr<tw::Texture> texture;
    std::unique_ptr<tw::Sprite> sprite;
    Scene() {
        tw::Screen::SetSize(kWidth, kHeight);
        // Every byte is 200, alpha included, so the sprite is translucent and its pixels have to
        // be blended.
        std::vector<uint8_t> px(64 * 64 * 4, 200);
        texture = std::make_unique<tw::Texture>("t", 64, 64, std::move(px));
        sprite = std::make_unique<tw::Sprite>("s", texture.get(), tw::Rect{0, 0, 64, 64});
        auto* canvas = rt.ActiveScene().CreateObject("Canvas");
        canvas->AddComponent<tw::RectTransform>();
        canvas->AddComponent<tw::Canvas>();
        auto place = [&](const char* name, tw::Rect r) {
            auto* o = canvas->CreateChild(name);
            auto* rect = o->AddComponent<tw::RectTransform>();
            rect->SetAnchorMin({0, 0});
            rect->SetAnchorMax({0, 0});
            rect->SetPivot({0, 0});
            rect->SetSizeDelta({r.width, r.height});
            rect->SetAnchoredPosition({r.x, r.y});
            return o;
        };
        for (int i = 0; i < kImages; ++i) {
            auto* image = place("Image", ImageRect(i))->AddComponent<tw::Image>();
            // Odd images get the sprite and even ones stay plain, 30 of each; the SDL loop splits
            // on the same test.
            if (i % 2) image->sprite = tw::Ref<tw::Sprite>(sprite.get());
            image->color = {0.2f, 0.4f, 0.8f, 1};
        }
        for (int i = 0; i < kTexts; ++i) {
            auto* text = place("Text", TextRect(i))->AddComponent<tw::Text>();
            text->text = TextOf(i);
            text->fontSize = 24;
            text->alignment = tw::TextAlign::MiddleLeft;
        }
    }
};

// Scene, target and painter are built before the loop, so their set-up is not timed. The painter
// comes last because it uses the target's renderer.
void BM_Painter_UiFrame(benchmark::State& state) {
    Scene scene;
    Offscreen target;
    tw::SdlPainter painter(target.renderer);
    for (auto _ : state) {
        painter.DrawFrame(scene.rt);
        benchmark::DoNotOptimize(target.surface->pixels);
    }
}

// Font loading, text rendering and texture uploads all happen before the timed loop, leaving only
// clears, fills and copies inside it.
void BM_Limit_SdlDrawsTheSame(benchmark::State& state) {
    Offscreen target;
    TTF_Init();
    TTF_Font* font = TTF_OpenFont(tw::kDefaultFontFiles[0], 24);
    if (!font) {
        state.SkipWithError("no default font");
        return;
    }
    std::vector<uint8_t> px(64 * 64 * 4, 200);
    SDL_Texture* sprite = SDL_CreateTexture(target.renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, 64, 64);
    SDL_UpdateTexture(sprite, nullptr, px.data(), 64 * 4);
    SDL_SetTextureBlendMode(sprite, SDL_BLENDMODE_BLEND);
    // The 64x64 sprite is stretched to 100x90, so the filter affects the cost of each copy.
    SDL_SetTextureScaleMode(sprite, SDL_ScaleModeLinear);
    std::vector<SDL_Texture*> texts;
    std::vector<SDL_Rect> textRects;
    for (int i = 0; i < kTexts; ++i) {
        SDL_Surface* s = TTF_RenderUTF8_Blended(font, TextOf(i).c_str(), {255, 255, 255, 255});
        texts.push_back(SDL_CreateTextureFromSurface(target.renderer, s));
        tw::Rect r = TextRect(i);
        // Flips the box to SDL's downward y, then centres the text in its 40 pixels. For text 7 (y
        // = 150) and a height of 28: 720 - 190 + 6 = 536. Width and height are the surface's own,
        // so the copy is not scaled.
        textRects.push_back({static_cast<int>(r.x), kHeight - static_cast<int>(r.y + r.height) + (40 - s->h) / 2, s->w, s->h});
        SDL_FreeSurface(s);
    }
    for (auto _ : state) {
        // Set again each frame, because the plain rectangles leave their own draw colour behind
        // and the clear would use it.
        SDL_SetRenderDrawColor(target.renderer, 24, 28, 36, 255);
        SDL_RenderClear(target.renderer);
        for (int i = 0; i < kImages; ++i) {
            tw::Rect r = ImageRect(i);
            // SDL's y is the top edge: image 23 gives 720 - 240 - 90 = 390.
            SDL_FRect dst{r.x, kHeight - r.y - r.height, r.width, r.height};
            if (i % 2) {
                // The scene's 0.2, 0.4, 0.8 times 255. The tint multiplies the texels, so 200
                // becomes about 40, 80 and 160.
                SDL_SetTextureColorMod(sprite, 51, 102, 204);
                SDL_RenderCopyF(target.renderer, sprite, nullptr, &dst);
            } else {
                SDL_SetRenderDrawColor(target.renderer, 51, 102, 204, 255);
                SDL_RenderFillRectF(target.renderer, &dst);
            }
        }
        // Texts go last, over the images, in the order the scene creates them.
        for (int i = 0; i < kTexts; ++i) SDL_RenderCopy(target.renderer, texts[i], nullptr, &textRects[i]);
        benchmark::DoNotOptimize(target.surface->pixels);
    }
    // Textures must go while their renderer lives; the target destroys it on leaving the function.
    for (auto* t : texts) SDL_DestroyTexture(t);
    SDL_DestroyTexture(sprite);
    TTF_CloseFont(font);
    TTF_Quit();
}

BENCHMARK(BM_Painter_UiFrame)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", twbench::Fastest);
BENCHMARK(BM_Limit_SdlDrawsTheSame)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", twbench::Fastest);

}  // namespace

int main(int argc, char** argv) {
    // The names must match the registered functions; the measured one comes first, its limit
    // second.
    return twbench::RunAndCompare(argc, argv, {{"BM_Painter_UiFrame", "BM_Limit_SdlDrawsTheSame"}}, 1.5,
                                  "UI frame / SDL drawing the same");
}
