#pragma once
// Lays a UI text out in its rectangle, apart from any font library: runs of rich text are cut
// into lines (broken at spaces and between CJK characters when wrapping, always at '\n'), lines
// are aligned, those below the rectangle are left out when truncating, and best fit picks the
// largest size that fits. A TextMeasure gives the font's widths and heights.
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/RichText.h"
#include "engine/ui/Text.h"

namespace tw {

class TextMeasure {
public:
    virtual ~TextMeasure() = default;
    virtual float Width(std::string_view text, int size, bool bold, bool italic) = 0;
    // From one baseline to the next, and from the top of a line to its baseline.
    virtual float LineHeight(int size) = 0;
    virtual float Ascent(int size) = 0;
};

struct TextBox {
    float width = 0, height = 0;  // pixels
    float scale = 1;              // pixels per UI unit: sizes are multiplied by it
    int fontSize = 14;            // UI units
    FontStyle fontStyle = FontStyle::Normal;
    TextAlign alignment = TextAlign::TopLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    float lineSpacing = 1;
    bool bestFit = false;
    int bestFitMinSize = 10, bestFitMaxSize = 40;
};

// One stretch of a line in one style; x, y is its top left, from the box's top left (y down).
struct LaidPiece {
    size_t run = 0;
    std::string text;
    float x = 0, y = 0, width = 0;
    int size = 0;  // pixels
    bool bold = false, italic = false;
};

struct LaidText {
    std::vector<LaidPiece> pieces;
    int fontSize = 0;  // the size used, UI units (best fit's choice)
    int lines = 0;
};

// Font sizes in pixels are kept within this.
constexpr int kMaxFontPixels = 512;

LaidText LayoutText(const std::vector<TextRun>& runs, const TextBox& box, TextMeasure& measure);

}  // namespace tw
