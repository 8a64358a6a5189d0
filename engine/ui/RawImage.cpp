#include "engine/ui/RawImage.h"

#include <cmath>

#include "engine/ui/Image.h"
#include "engine/ui/ImageSource.h"
#include "engine/ui/UiDrawItem.h"

namespace tw {

void RawImage::SetNativeSize() {
    auto* source = dynamic_cast<const ImageSource*>(texture.Get());
    if (!source) return;
    Vector2 px = source->PixelSize();
    ApplyNativeSize(*this, {std::round(px.x * uvRect.width), std::round(px.y * uvRect.height)});
}

void RawImage::Describe(UiDrawItem& item) const {
    item.kind = UiDrawKind::RawImage;
    item.resource = texture;
    item.uvRect = uvRect;
}

}  // namespace tw
