/*
 * Copies the label's settings into a draw item; no layout happens here, so wrapping, best fit and
 * markup are passed on as settings, not results.
 */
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
    item.fontStyle = fontStyle;
    item.horizontalOverflow = horizontalOverflow;
    item.verticalOverflow = verticalOverflow;
    item.lineSpacing = lineSpacing;
    item.bestFit = resizeTextForBestFit;
    item.bestFitMinSize = resizeTextMinSize;
    item.bestFitMaxSize = resizeTextMaxSize;
}

}  // namespace tw
