#pragma once
// RawImage: shows a whole texture, or the part of it named by uvRect in
// 0..1 texture coordinates.
#include "engine/assets/Texture.h"
#include "engine/ui/Graphic.h"

namespace tw {

class RawImage : public Graphic {
public:
    static constexpr const char* kTypeName = "RawImage";
    std::string TypeName() const override { return kTypeName; }

    Ref<Texture> texture;
    Rect uvRect{0, 0, 1, 1};

    // Sizes the rectangle to the shown part of the texture in pixels; nothing without a texture.
    void SetNativeSize();

    void Describe(UiDrawItem& item) const override;

    static void Reflect(TypeBuilder<RawImage>& t) {
        t.Field("texture", &RawImage::texture)
            .Field("uvRect", &RawImage::uvRect)
            .Operation("SetNativeSize", &RawImage::SetNativeSize);
    }
};

}  // namespace tw
