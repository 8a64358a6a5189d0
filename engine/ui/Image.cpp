/*
 * Supplies an image's native sizing and its draw-list entry, keeping the fill amount within 0 to
 * 1.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawItem.h"

namespace tw {

bool ApplyNativeSize(Component& graphic, Vector2 size) {
    auto* rt = dynamic_cast<RectTransform*>(graphic.GetTransform());
    // The negated tests also reject NaN sizes.
    if (!rt || !(size.x > 0) || !(size.y > 0)) return false;
    // Anchors must coincide first, since a size delta is relative to the anchor span.
    rt->SetAnchorMax(rt->AnchorMin());
    rt->SetSizeDelta(size);
    return true;
}

float Image::FillAmount() const {
    // Checked again on reading because reflection binds the field directly, bypassing the setter;
    // clamp alone would let NaN through.
    return std::isnan(_fillAmount) ? 0 : std::clamp(_fillAmount, 0.0f, 1.0f);
}

void Image::SetFillAmount(float amount) {
    _fillAmount = std::isnan(amount) ? 0 : std::clamp(amount, 0.0f, 1.0f);
}

void Image::SetNativeSize() {
    if (auto* s = sprite.Get()) ApplyNativeSize(*this, s->NativeSize());
}

void Image::Describe(UiDrawItem& item) const {
    item.kind = UiDrawKind::Image;
    item.resource = sprite;
    item.imageType = type;
    item.fillMethod = fillMethod;
    item.fillAmount = type == ImageType::Filled ? FillAmount() : 1.0f;
    item.fillClockwise = fillClockwise;
    item.fillOrigin = fillOrigin;
    item.preserveAspect = preserveAspect;
}

}  // namespace tw
