// The UI renderer on small offscreen scenes: the colours at chosen points of the drawn picture.
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>

#include "engine/assets/Font.h"
#include "engine/assets/Sprite.h"
#include "engine/platform/Log.h"
#include "engine/render/sdl/SdlText.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"
#include "tests/engine/render/RenderFixture.h"

using twtest::Close;
using twtest::kBackground;
using twtest::Rgb;

namespace {

const Rgb kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kWhite{255, 255, 255};

// Rectangles and sampled points both count y upwards from the bottom: in the first test the
// texture's bottom left texel is read at y = 20 and its top left one at y = 40. Texts are checked
// by counting pixels that differ from the background, since their exact shapes depend on the font.
class UiRenderTest : public twtest::RenderFixture {
protected:
    // The sprite covers the whole texture and has its pivot in the middle. The fixture's list owns
    // it, so the returned pointer is only borrowed; adding further sprites moves the owning
    // pointers and not the sprites themselves.
    tw::Sprite* MakeSprite(tw::Texture* t, tw::SpriteBorder border = {}) {
        sprites.push_back(std::make_unique<tw::Sprite>(
            "s", t, tw::Rect{0, 0, static_cast<float>(t->Width()), static_cast<float>(t->Height())},
            tw::Vector2{0.5f, 0.5f}, border));
        return sprites.back().get();
    }
    // Returns the component so that a test can still set its font or wrapping before the next
    // draw.
    tw::Text* AddText(tw::Rect r, const std::string& text, int size, tw::TextAlign align = tw::TextAlign::MiddleLeft) {
        auto* t = Place(canvas, "Text", r)->AddComponent<tw::Text>();
        t->text = text;
        t->fontSize = size;
        t->alignment = align;
        return t;
    }
};

// The sprite's two texels per side cover 20 pixels each, so the points at x = 70 and 90 and y = 20
// and 40 lie on the texel centres, where blending with a neighbour matters least.
TEST_F(UiRenderTest, ImagesSpritesAndRawImagesShowTheirPixels) {
    AddImage(canvas, {10, 10, 40, 30}, {1, 0, 0, 1});
    // Quadrants: red top left, green top right, blue bottom left, white bottom right.
    tw::Texture* quads = MakeTexture(2, 2, [](int x, int y) { return y == 0 ? (x == 0 ? kRed : kGreen) : (x == 0 ? kBlue : kWhite); });
    AddImage(canvas, {60, 10, 40, 40}, {1, 1, 1, 1})->sprite = tw::Ref<tw::Sprite>(MakeSprite(quads));
    // The top left quarter of the texture (uvRect runs up from the bottom).
    auto* raw = Place(canvas, "Raw", {110, 10, 40, 40})->AddComponent<tw::RawImage>();
    raw->texture = tw::Ref<tw::Texture>(quads);
    // Half the width from the left and half the height from the middle up select the red texel
    // alone. The three points, one in the middle and two near opposite corners, would show another
    // colour if a larger part were drawn.
    raw->uvRect = {0, 0.5f, 0.5f, 0.5f};
    // A tinted sprite: white texels take the image's colour.
    AddImage(canvas, {160, 10, 30, 30}, {0, 0, 1, 1})->sprite = tw::Ref<tw::Sprite>(MakeSprite(MakeTexture(1, 1, [](int, int) { return kWhite; })));
    Draw();

    struct Point {
        int x, y;
        Rgb want;
    } points[] = {
        {30, 25, kRed},   {100, 70, kBackground}, {5, 5, kBackground},                      // plain image
        {70, 20, kBlue},  {90, 20, kWhite},       {70, 40, kRed},        {90, 40, kGreen},  // sprite
        {130, 30, kRed},  {115, 15, kRed},        {145, 45, kRed},                          // raw image
        {175, 25, kBlue},
    };
    // A 2x2 texture stretched 20 times blends a little of its neighbours in (linear filtering).
    for (const Point& p : points)
        EXPECT_TRUE(Close(At(p.x, p.y), p.want, 20)) << p.x << "," << p.y << ": " << At(p.x, p.y);
}

// Points just inside each edge tell the three image types apart by the width of the red frame, so
// the points, the rectangles and the border of 2 must be changed together.
TEST_F(UiRenderTest, SlicedImagesKeepTheirBorderAtItsPixelSize) {
    // 8x8: a red frame two pixels wide around green.
    tw::Texture* framed = MakeTexture(8, 8, [](int x, int y) { return x < 2 || x >= 6 || y < 2 || y >= 6 ? kRed : kGreen; });
    tw::Sprite* sprite = MakeSprite(framed, {2, 2, 2, 2});
    auto* sliced = AddImage(canvas, {10, 10, 120, 60}, {1, 1, 1, 1});
    sliced->sprite = tw::Ref<tw::Sprite>(sprite);
    // The frame stays 2 pixels wide at any size: it covers x from 10 to 12 and from 128 to 130,
    // and y from 10 to 12 and from 68 to 70. So 11 and 128 are red across, 11 and 68 are red
    // upwards, and 20 is already green.
    sliced->type = tw::ImageType::Sliced;
    // The same sprite stretched: its frame grows with it.
    AddImage(canvas, {140, 10, 56, 80}, {1, 1, 1, 1})->sprite = tw::Ref<tw::Sprite>(sprite);
    // Tiled three times across, once up: each tile has its own frame.
    auto* tiled = AddImage(canvas, {10, 80, 24, 8}, {1, 1, 1, 1});
    tiled->sprite = tw::Ref<tw::Sprite>(sprite);
    // Each tile is 8 pixels wide, starting at x = 10, 18 and 26, with red in its first and last
    // two columns. That makes 18 and 26 red and the tile middles 14, 22 and 30 green; one
    // stretched copy would be green at 18 and 26.
    tiled->type = tw::ImageType::Tiled;
    Draw();
    struct Point {
        int x, y;
        Rgb want;
    } points[] = {
        {11, 40, kRed},  {20, 40, kGreen}, {70, 11, kRed},  {70, 20, kGreen},
        {128, 68, kRed}, {120, 60, kGreen}, {70, 40, kGreen},
        {148, 50, kRed},  // 8 pixels in: still frame when stretched 7 times
        {14, 84, kGreen}, {18, 84, kRed}, {22, 84, kGreen}, {26, 84, kRed}, {30, 84, kGreen},  // tiles
    };
    for (const Point& p : points) EXPECT_TRUE(Close(At(p.x, p.y), p.want)) << p.x << "," << p.y << ": " << At(p.x, p.y);
}

// For a radial fill the origin is where the sweep starts. A quarter of the full circle from the
// bottom, going clockwise, covers the lower left quadrant, and going counterclockwise the lower
// right one.
TEST_F(UiRenderTest, FilledImagesShowTheirFillAmount) {
    using M = tw::FillMethod;
    struct Case {
        const char* name;
        M method;
        // What the number means depends on the method: 0 is the left side for a horizontal fill
        // but the bottom for a vertical or full radial one, and 2 is the top of the full circle.
        int origin;
        bool clockwise;
        float amount;
        // Both lists are needed: the filled points catch a fill that is too small or on the wrong
        // side, the empty ones a fill that is too large.
        std::vector<tw::Vector2> filled, empty;  // points of the image, 0..1 from its bottom left
    } cases[] = {
        {"horizontal from the left", M::Horizontal, 0, true, 0.3f, {{0.1f, 0.5f}}, {{0.5f, 0.5f}, {0.9f, 0.5f}}},
        {"horizontal from the right", M::Horizontal, 1, true, 0.3f, {{0.9f, 0.5f}}, {{0.5f, 0.5f}, {0.1f, 0.5f}}},
        {"vertical from the bottom", M::Vertical, 0, true, 0.5f, {{0.5f, 0.25f}}, {{0.5f, 0.75f}}},
        {"vertical from the top", M::Vertical, 1, true, 0.5f, {{0.5f, 0.75f}}, {{0.5f, 0.25f}}},
        {"radial 360 from the bottom, clockwise", M::Radial360, 0, true, 0.25f, {{0.25f, 0.25f}},
         {{0.75f, 0.25f}, {0.25f, 0.75f}, {0.75f, 0.75f}}},
        {"radial 360 from the bottom, counterclockwise", M::Radial360, 0, false, 0.25f, {{0.75f, 0.25f}},
         {{0.25f, 0.25f}, {0.25f, 0.75f}, {0.75f, 0.75f}}},
        {"radial 360 from the top, half", M::Radial360, 2, true, 0.5f, {{0.75f, 0.3f}, {0.75f, 0.7f}},
         {{0.25f, 0.3f}, {0.25f, 0.7f}}},
        {"radial 360, three quarters", M::Radial360, 0, true, 0.75f, {{0.25f, 0.25f}, {0.25f, 0.75f}, {0.75f, 0.75f}},
         {{0.75f, 0.25f}}},
        {"radial 180 from the bottom, clockwise", M::Radial180, 0, true, 0.5f, {{0.25f, 0.5f}}, {{0.75f, 0.5f}}},
        {"radial 90 from the bottom left, counterclockwise", M::Radial90, 0, false, 0.5f, {{0.75f, 0.25f}},
         {{0.25f, 0.75f}}},
        {"nothing at zero", M::Radial360, 0, true, 0, {}, {{0.5f, 0.5f}, {0.25f, 0.25f}}},
    };
    auto* image = AddImage(canvas, {50, 0, 100, 100}, {1, 1, 1, 1});
    image->type = tw::ImageType::Filled;
    // One image serves all cases, so every turn sets all four fill properties; a property left out
    // would carry over from the case before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        image->fillMethod = c.method;
        image->fillOrigin = c.origin;
        image->fillClockwise = c.clockwise;
        image->SetFillAmount(c.amount);
        // Drawn within the loop because the reads below look at the latest picture only.
        Draw();
        // The image is 100 pixels square and starts at x = 50, so a fraction of 0.25, 0.75 is read
        // at 75, 75. The cast may lose a pixel to rounding, which does no harm because the points
        // are far from the edges of the fill.
        auto at = [&](tw::Vector2 p) { return At(50 + static_cast<int>(p.x * 100), static_cast<int>(p.y * 100)); };
        for (auto p : c.filled) EXPECT_TRUE(Close(at(p), kWhite)) << p.x << "," << p.y << ": " << at(p);
        for (auto p : c.empty) EXPECT_TRUE(Close(at(p), kBackground)) << p.x << "," << p.y << ": " << at(p);
    }
}

// The three parts stand side by side in one picture. Each pairs points where a child must show
// with points that the child covers but its parent has to cut off.
TEST_F(UiRenderTest, CanvasGroupsFadeAndMasksClip) {
    // Half-transparent white over black.
    AddImage(canvas, {0, 0, 40, 40}, {0, 0, 0, 1});
    auto* group = Place(canvas, "Group", {0, 0, 40, 40});
    // The group's alpha applies to its child: 255 * 0.5 over black gives about 128. The black
    // image is created before the group so that it lies beneath, which makes the result
    // independent of the background colour.
    group->AddComponent<tw::CanvasGroup>()->alpha = 0.5f;
    AddImage(group, {0, 0, 40, 40}, {1, 1, 1, 1});

    // A rect mask around a larger red image.
    auto* clip = Place(canvas, "Clip", {60, 20, 40, 40});
    // The child's rectangle is relative to its parent, so the red image spans x from 40 to 140 and
    // y from 0 to 100. Points 55, 40 and 80, 65 and 105, 40 are inside it but outside the clip,
    // and so must show the background.
    clip->AddComponent<tw::RectMask2D>();
    AddImage(clip, {-20, -20, 100, 100}, {1, 0, 0, 1});

    // A mask that hides its own green graphic, around a larger blue image.
    auto* masked = AddImage(canvas, {130, 20, 40, 40}, {0, 1, 0, 1});
    // The green image still gives the mask its shape while not being drawn itself. The blue child
    // spans x from 110 to 210 and may show only between 130 and 170.
    masked->Owner()->AddComponent<tw::Mask>()->showMaskGraphic = false;
    AddImage(masked->Owner(), {-20, -20, 100, 100}, {0, 0, 1, 1});
    Draw();

    Rgb grey = At(20, 20);
    EXPECT_TRUE(Close(grey, {128, 128, 128}, 3)) << grey;
    struct Point {
        int x, y;
        Rgb want;
    } points[] = {
        {80, 40, kRed},  {61, 21, kRed},         {55, 40, kBackground}, {80, 65, kBackground}, {105, 40, kBackground},
        {150, 40, kBlue}, {125, 40, kBackground}, {150, 15, kBackground},
    };
    for (const Point& p : points) EXPECT_TRUE(Close(At(p.x, p.y), p.want)) << p.x << "," << p.y << ": " << At(p.x, p.y);
    // Every pixel of the mask is checked here, since single points would miss a green rim along
    // its edges.
    EXPECT_EQ(CountUnlike({130, 20, 40, 40}, kBlue), 0) << "the mask's own graphic shows";
}

// With equal orders the canvas created later lies on top, so B's blue shows. Giving A an order of
// 5 turns this round.
TEST_F(UiRenderTest, HigherSortingOrderDrawsOnTop) {
    for (bool sorted : {false, true}) {
        SCOPED_TRACE(sorted ? "first canvas sorted higher" : "same sorting order");
        // A new runtime for each turn keeps the canvases of the previous turn and the fixture's
        // own canvas out of the picture.
        tw::Runtime fresh;
        auto* a = fresh.ActiveScene().CreateObject("A");
        a->AddComponent<tw::RectTransform>();
        a->AddComponent<tw::Canvas>()->sortingOrder = sorted ? 5 : 0;
        auto* b = fresh.ActiveScene().CreateObject("B");
        b->AddComponent<tw::RectTransform>();
        b->AddComponent<tw::Canvas>();
        AddImage(a, {20, 20, 60, 60}, {1, 0, 0, 1});
        AddImage(b, {20, 20, 60, 60}, {0, 0, 1, 1});
        Draw(&fresh);
        EXPECT_TRUE(Close(At(50, 50), sorted ? kRed : kBlue)) << At(50, 50);
    }
}

// The same word stands in two rows, at y from 60 to 90 on the left and from 20 to 50 on the right.
// In each row one end must hold ink and the other must be bare, so a text that ignored its
// alignment would fail in one of them.
TEST_F(UiRenderTest, TextsAreDrawnWhereTheirAlignmentPutsThem) {
    AddText({10, 60, 180, 30}, "Hello", 20, tw::TextAlign::MiddleLeft);
    AddText({10, 20, 180, 30}, "Hello", 20, tw::TextAlign::MiddleRight);
    Draw();
    EXPECT_GT(CountUnlike({10, 60, 60, 30}, kBackground), 20);
    EXPECT_EQ(CountUnlike({130, 60, 60, 30}, kBackground), 0);
    EXPECT_EQ(CountUnlike({10, 20, 60, 30}, kBackground), 0);
    EXPECT_GT(CountUnlike({130, 20, 60, 30}, kBackground), 20);
}

// The box spans x from 10 to 70 and y from 10 to 90. Wrapped lines show as ink below y = 50 with
// nothing right of the box; a single overflowing line shows as ink right of x = 75 near the top
// with nothing below y = 60.
TEST_F(UiRenderTest, LongTextsWrapOrOverflow) {
    auto* wrapped = AddText({10, 10, 60, 80}, "one two three four", 16, tw::TextAlign::TopLeft);
    Draw();
    EXPECT_GT(CountUnlike({10, 10, 60, 40}, kBackground), 20) << "no wrapped lines below the first";
    EXPECT_EQ(CountUnlike({75, 0, 125, 100}, kBackground), 0);
    // The same component is changed and drawn again, which also shows that a new wrap mode takes
    // effect at the next draw.
    wrapped->horizontalOverflow = tw::HorizontalWrapMode::Overflow;
    Draw();
    EXPECT_EQ(CountUnlike({10, 10, 60, 50}, kBackground), 0) << "an overflowing text wrapped";
    EXPECT_GT(CountUnlike({75, 60, 125, 30}, kBackground), 20) << "the line doesn't run past the rectangle";
}

TEST_F(UiRenderTest, RichTextTagsColourSizeAndEmbolden) {
    // Counts the inked pixels of one text drawn alone; a fresh runtime for each call keeps the
    // texts from adding up. The picture of the last call stays behind for later reads.
    auto ink = [&](const std::string& text) {
        tw::Runtime fresh;
        auto* c = fresh.ActiveScene().CreateObject("Canvas");
        c->AddComponent<tw::RectTransform>();
        c->AddComponent<tw::Canvas>();
        auto* t = Place(c, "Text", {0, 0, 200, 100})->AddComponent<tw::Text>();
        t->text = text;
        t->fontSize = 16;
        Draw(&fresh);
        return CountUnlike({0, 0, 200, 100}, kBackground);
    };
    int plain = ink("Hello"), bold = ink("<b>Hello</b>"), big = ink("<size=32>Hello</size>");
    EXPECT_GT(bold, plain);
    // Twice the size makes glyphs twice as wide and twice as high, about four times the ink.
    // Asking for more than double leaves room for differences in how strokes are rendered.
    EXPECT_GT(big, plain * 2);
    // This has to be the last call before the loop below, which counts the colours of the picture
    // it leaves.
    EXPECT_GT(ink("<color=#ff0000>Hello</color>"), 0);
    int red = 0, white = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            Rgb c = At(x, y);
            // Each comparison adds 0 or 1. The thresholds pass over edge pixels that are blended
            // with the background and count only those close to full red or full white.
            red += c.r > 200 && c.g < 40 && c.b < 40;
            white += c.r > 200 && c.g > 200 && c.b > 200;
        }
    EXPECT_GT(red, 10);
    EXPECT_EQ(white, 0) << "the text's own white shows through the colour tag";
}

// The default font draws Chinese: two different characters give different pictures (a font
// without them draws the same empty box for both).
TEST_F(UiRenderTest, TheDefaultFontDrawsChinese) {
    auto picture = [&](const std::string& text) {
        tw::Runtime fresh;
        auto* c = fresh.ActiveScene().CreateObject("Canvas");
        c->AddComponent<tw::RectTransform>();
        c->AddComponent<tw::Canvas>();
        auto* t = Place(c, "Text", {0, 0, 100, 100})->AddComponent<tw::Text>();
        t->text = text;
        t->fontSize = 40;
        Draw(&fresh);
        // The lambda returns a copy of the pixels, so the first picture survives the drawing of
        // the second.
        return pixels;
    };
    std::vector<uint8_t> a = picture("你"), b = picture("好");
    EXPECT_NE(a, b);
    // Looks at the second character, the one drawn last, and asks for enough ink to be a real
    // glyph.
    EXPECT_GT(CountUnlike({0, 0, 100, 100}, kBackground), 50);
}

// A text's font asset draws it; one that isn't a font SDL_ttf reads gives way to the default font
// with one warning naming it.
TEST_F(UiRenderTest, FontAssetsDrawTheirTextsOrGiveWayToTheDefaultFont) {
    SDL_RWops* rw = SDL_RWFromFile("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "rb");
    ASSERT_NE(rw, nullptr) << "DejaVu Sans comes with SDL2_ttf's dependencies";
    // The font asset is made from the file's bytes, so the file is read whole into a string of its
    // exact size first.
    std::string bytes(static_cast<size_t>(SDL_RWsize(rw)), '\0');
    SDL_RWread(rw, bytes.data(), 1, bytes.size());
    SDL_RWclose(rw);
    tw::Font good("DejaVuSans", bytes), bad("NotAFont", "info face=\"bitmap\"");
    std::vector<std::string> warnings;
    int sub = tw::EngineLog::Subscribe([&](const tw::LogMessage& m) {
        // Only warnings are kept, so that other log lines can't upset the count below.
        if (m.kind == tw::LogKind::Warning) warnings.push_back(m.text);
    });
    AddText({0, 50, 200, 50}, "Hello", 24)->font = tw::Ref<tw::Font>(&good);
    AddText({0, 0, 200, 50}, "Hello", 24)->font = tw::Ref<tw::Font>(&bad);
    Draw();
    // The second draw matters: a warning given on each frame instead of once for the font would
    // make the count 2.
    Draw();
    // Ends the subscription before the assertions, because a failing ASSERT leaves the test at
    // once and the listener refers to the local list of warnings.
    tw::EngineLog::Unsubscribe(sub);
    EXPECT_GT(CountUnlike({0, 50, 200, 50}, kBackground), 20);
    // The lower half holds the text with the unreadable font; ink here means that the default font
    // drew it.
    EXPECT_GT(CountUnlike({0, 0, 200, 50}, kBackground), 20);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("Font asset 'NotAFont' can't be read"), std::string::npos) << warnings[0];
}

TEST_F(UiRenderTest, ScreenshotsArePngOrBmpByTheirName) {
    AddImage(canvas, {0, 0, 100, 100}, {1, 0, 0, 1});
    window->Draw(rt);
    // The process id in the name keeps test programs running at the same time out of each other's
    // folder.
    auto dir = std::filesystem::temp_directory_path() / ("tw_screenshot_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::string png = (dir / "shot.png").string();
    auto saved = window->SaveScreenshot(png);
    ASSERT_TRUE(saved) << saved.Message();
    SDL_RWops* rw = SDL_RWFromFile(png.c_str(), "rb");
    ASSERT_NE(rw, nullptr);
    Sint64 size = SDL_RWsize(rw);
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    SDL_RWread(rw, bytes.data(), 1, bytes.size());
    SDL_RWclose(rw);
    std::string error;
    // Decoding the file again checks the format and the pixels together.
    auto decoded = tw::Texture::Decode("shot.png", bytes, error);
    ASSERT_NE(decoded, nullptr) << error;
    EXPECT_EQ(decoded->Width(), kWidth);
    // The red component is in the highest byte and alpha in the lowest, so opaque red reads
    // ff0000ff.
    EXPECT_EQ(decoded->PixelAt(50, 50), 0xff0000ffu);  // red, opaque (RGBA)
    // This point lies to the right of the red image; masking the low byte tests the alpha of the
    // bare background whatever its colour.
    EXPECT_EQ(decoded->PixelAt(150, 50) & 0xffu, 0xffu) << "the screenshot is opaque";

    // The capitals check that the ending is matched without regard to case: SDL_LoadBMP would
    // reject a PNG written under this name.
    std::string bmp = (dir / "shot.BMP").string();
    saved = window->SaveScreenshot(bmp);
    ASSERT_TRUE(saved) << saved.Message();
    SDL_Surface* s = SDL_LoadBMP(bmp.c_str());
    ASSERT_NE(s, nullptr) << SDL_GetError();
    EXPECT_EQ(s->w, kWidth);
    SDL_FreeSurface(s);

    // The folders on this path don't exist, so the file can't be opened. The failure must come
    // back as a result that names the path.
    std::string nowhere = (dir / "no" / "such" / "folder.png").string();
    saved = window->SaveScreenshot(nowhere);
    EXPECT_EQ(saved.Code(), tw::RenderCode::WriteFailed);
    EXPECT_NE(saved.Message().find(nowhere), std::string::npos) << saved.Message();
    std::filesystem::remove_all(dir);
}

}  // namespace
