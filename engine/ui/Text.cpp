#include "engine/ui/Text.h"

#include "engine/ui/UiDrawItem.h"

namespace tw {

void Text::Describe(UiDrawItem& item) const {
    item.kind = UiDrawKind::Text;
    item.resource = font;
    item.text = text;
    item.fontSize = fontSize;
    item.alignment = alignment;
    item.richText = richText;
}

}  // namespace tw
