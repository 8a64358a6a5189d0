#pragma once
// One entry of the UI draw list: a graphic's quad in world space (screen pixels for
// screen-space canvases), its final colour and what to fill it with.
#include <array>
#include <string>

#include "engine/maths/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace tw {

enum class UiDrawKind { Image, RawImage, Text };

struct UiDrawItem {
    UiDrawKind kind = UiDrawKind::Image;
    Ref<Graphic> graphic;
    // Bottom-left, top-left, top-right, bottom-right.
    std::array<Vector3, 4> corners;
    Rect bounds;
    // The rectangle's own size (before canvas scale and transforms): bounds over size is how many
    // screen pixels one UI unit covers.
    Vector2 size;
    // The graphic's colour with the alpha of its canvas groups and its shown alpha applied.
    Color color;
    int sortingOrder = 0;
    // Inside a mask: draw only within clip (axis-aligned, same space as corners).
    bool clipped = false;
    Rect clip;
    // Sprite, texture or font.
    Ref<Object> resource;
    // Images.
    ImageType imageType = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    float fillAmount = 1;
    bool fillClockwise = true;
    int fillOrigin = 0;
    bool preserveAspect = false;
    // Raw images.
    Rect uvRect{0, 0, 1, 1};
    // Texts.
    std::string text;
    int fontSize = 0;
    TextAlign alignment = TextAlign::TopLeft;
    bool richText = false;
    FontStyle fontStyle = FontStyle::Normal;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    float lineSpacing = 1;
    bool bestFit = false;
    int bestFitMinSize = 10;
    int bestFitMaxSize = 40;
};

}  // namespace tw
