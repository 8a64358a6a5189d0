/*
 * Sizes a raw image to the shown texture region and fills in its draw item.
 */
#include "engine/ui/RawImage.h"

#include <cmath>

#include "engine/ui/Image.h"
#include "engine/ui/UiDrawItem.h"

namespace tw {

void RawImage::SetNativeSize() {
    auto* t = texture.Get();
    if (!t) return;
    // A 256 by 128 texture with a uvRect 0.5 wide and 1 high gives 128 by 128.
    ApplyNativeSize(*this, {std::round(t->Width() * uvRect.width), std::round(t->Height() * uvRect.height)});
}

void RawImage::Describe(UiDrawItem& item) const {
    item.kind = UiDrawKind::RawImage;
    item.resource = texture;
    item.uvRect = uvRect;
}

}  // namespace tw
