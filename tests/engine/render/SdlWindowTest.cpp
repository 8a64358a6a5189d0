#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>

#include "engine/core/Runtime.h"
#include "engine/platform/Application.h"
#include "engine/render/sdl/SdlWindow.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTypes.h"

// SDL's video drivers load system libraries that keep allocations for the life of the process;
// they are not ours to free, so this test program doesn't report leaks.
extern "C" __attribute__((used)) const char* __asan_default_options() { return "detect_leaks=0"; }

namespace {
// Reads one pixel of a BMP file as RGB, (0, 0) at the top left.
SDL_Color PixelAt(const std::string& path, int x, int y) {
    SDL_Surface* s = SDL_LoadBMP(path.c_str());
    EXPECT_NE(s, nullptr) << SDL_GetError();
    if (!s) return {};
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    auto* p = static_cast<Uint8*>(rgba->pixels) + y * rgba->pitch + x * 4;
    SDL_Color c{p[0], p[1], p[2], p[3]};
    SDL_FreeSurface(rgba);
    return c;
}
}  // namespace

// Draws a screen-space canvas with a red image in the lower-left quarter, offscreen.
TEST(SdlWindowTest, DrawsImagesWhereTheirRectanglesAre) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    tw::RegisterUiTypes();
    tw::Screen::SetSize(200, 100);
    tw::Runtime rt;
    auto* canvasObj = rt.ActiveScene().CreateObject("Canvas");
    canvasObj->AddComponent<tw::RectTransform>();
    canvasObj->AddComponent<tw::Canvas>();
    auto* imageObj = canvasObj->CreateChild("Red");
    auto* rect = imageObj->AddComponent<tw::RectTransform>();
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({0.5f, 0.5f});
    rect->SetSizeDelta({0, 0});
    rect->SetAnchoredPosition({0, 0});
    imageObj->AddComponent<tw::Image>()->color = {1, 0, 0, 1};

    std::string error;
    auto window = tw::OpenSdlWindow("test", error);
    ASSERT_NE(window, nullptr) << error;
    window->Draw(rt);
    auto path = (std::filesystem::temp_directory_path() / "tw_sdl_window_test.bmp").string();
    auto saved = window->SaveScreenshot(path);
    ASSERT_TRUE(saved) << saved.Message();

    SDL_Color inside = PixelAt(path, 50, 75);    // lower-left quarter (y down in the file)
    SDL_Color outside = PixelAt(path, 150, 25);  // upper-right quarter
    EXPECT_EQ(inside.r, 255);
    EXPECT_EQ(inside.g, 0);
    EXPECT_EQ(inside.b, 0);
    EXPECT_NE(outside.r, 255);
    std::filesystem::remove(path);
    tw::Screen::Reset();
}
