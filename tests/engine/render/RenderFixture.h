#pragma once
// A small offscreen scene for renderer tests: a 200x100 screen, a root canvas, helpers to place
// UI objects by their pixel rectangle, and the drawn picture read back pixel by pixel in UI
// coordinates (y up from the bottom).
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/platform/Application.h"
#include "engine/render/Window.h"
#include "engine/render/sdl/SdlWindow.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace twtest {

struct Rgb {
    int r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};
inline std::ostream& operator<<(std::ostream& os, const Rgb& c) {
    return os << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}
// Within a few steps of 255 per channel (linear filtering and rounding).
inline bool Close(const Rgb& a, const Rgb& b, int tolerance = 6) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

// The painter's clear colour where nothing is drawn.
inline const Rgb kBackground{24, 28, 36};

class RenderFixture : public ::testing::Test {
protected:
    static constexpr int kWidth = 200, kHeight = 100;

    void SetUp() override {
        tw::Screen::SetSize(kWidth, kHeight);
        std::string error;
        window = tw::OpenOffscreenWindow(error);
        ASSERT_NE(window, nullptr) << error;
        canvas = rt.ActiveScene().CreateObject("Canvas");
        canvas->AddComponent<tw::RectTransform>();
        canvas->AddComponent<tw::Canvas>();
    }
    void TearDown() override {
        window.reset();
        tw::Screen::Reset();
    }

    // A child of parent covering the pixel rectangle (x, y from the bottom left of the parent).
    tw::SceneObject* Place(tw::SceneObject* parent, const char* name, tw::Rect r) {
        auto* o = parent->CreateChild(name);
        auto* rect = o->AddComponent<tw::RectTransform>();
        rect->SetAnchorMin({0, 0});
        rect->SetAnchorMax({0, 0});
        rect->SetPivot({0, 0});
        rect->SetSizeDelta({r.width, r.height});
        rect->SetAnchoredPosition({r.x, r.y});
        return o;
    }
    tw::Image* AddImage(tw::SceneObject* parent, tw::Rect r, tw::Color c) {
        auto* image = Place(parent, "Image", r)->AddComponent<tw::Image>();
        image->color = c;
        return image;
    }
    // A texture of w x h pixels filled by colorAt(x, y) (y from the top).
    tw::Texture* MakeTexture(int w, int h, const std::function<Rgb(int, int)>& colorAt) {
        std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                Rgb c = colorAt(x, y);
                uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
                p[0] = static_cast<uint8_t>(c.r), p[1] = static_cast<uint8_t>(c.g), p[2] = static_cast<uint8_t>(c.b), p[3] = 255;
            }
        textures.push_back(std::make_unique<tw::Texture>("t", w, h, std::move(px)));
        return textures.back().get();
    }

    // Draws a frame of the runtime (the fixture's own by default) and reads the picture back.
    void Draw(const tw::Runtime* runtime = nullptr) {
        window->Draw(runtime ? *runtime : rt);
        auto read = window->ReadPixels();
        ASSERT_TRUE(read) << read.Message();
        ASSERT_EQ(read->width, kWidth);
        ASSERT_EQ(read->height, kHeight);
        pixels = std::move(read->rgba);
    }
    // The drawn colour at (x, y), y up from the bottom.
    Rgb At(int x, int y) const {
        const uint8_t* p = &pixels[(static_cast<size_t>(kHeight - 1 - y) * kWidth + x) * 4];
        return {p[0], p[1], p[2]};
    }
    // Pixels of the rectangle that differ from the colour by more than the tolerance.
    int CountUnlike(tw::Rect r, Rgb c, int tolerance = 24) const {
        int n = 0;
        for (int y = static_cast<int>(r.y); y < r.y + r.height; ++y)
            for (int x = static_cast<int>(r.x); x < r.x + r.width; ++x)
                if (!Close(At(x, y), c, tolerance)) ++n;
        return n;
    }

    tw::Runtime rt;
    std::unique_ptr<tw::Window> window;
    tw::SceneObject* canvas = nullptr;
    std::vector<std::unique_ptr<tw::Texture>> textures;
    std::vector<std::unique_ptr<tw::Sprite>> sprites;
    std::vector<uint8_t> pixels;
};

}  // namespace twtest
