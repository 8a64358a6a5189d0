#pragma once
// Rich-text markup of UI texts, read into runs of one style each:
//   <b>bold</b> <i>italic</i> <color=#ff8800>orange</color> <color=red>red</color> <size=40>big</size>
// Colours are #rrggbb, #rrggbbaa or a name (black, blue, cyan, gray/grey, green, magenta, orange,
// purple, red, white, yellow). A tag that isn't one of these, or a closing tag with nothing open
// to close, is shown as written; tags left open run to the end.
#include <string>
#include <string_view>
#include <vector>

#include "engine/maths/Math.h"

namespace tw {

struct TextRun {
    std::string text;
    bool bold = false;
    bool italic = false;
    bool hasColor = false;  // false: the text's own colour
    Color color;
    int size = 0;  // 0: the text's own size
};

// Nesting beyond this depth is shown as written.
constexpr int kMaxRichTextDepth = 32;

// With rich = false the whole text is one plain run.
std::vector<TextRun> ParseRichText(std::string_view text, bool rich);

}  // namespace tw
