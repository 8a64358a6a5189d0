#pragma once
// Image: shows a sprite (null draws a plain rectangle in the colour). A filled
// image shows only the fillAmount part of it, growing horizontally, vertically or radially.
#include <span>

#include "engine/assets/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/NamedEnum.h"

namespace tw {

enum class ImageType { Simple, Sliced, Tiled, Filled };
inline constexpr const char* kImageTypeNames[] = {"Simple", "Sliced", "Tiled", "Filled"};
constexpr std::span<const char* const> EnumNames(ImageType) {
    return kImageTypeNames;
}
template <>
struct FieldCodec<ImageType> : NamedEnumCodec<ImageType> {};

enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
inline constexpr const char* kFillMethodNames[] = {"Horizontal", "Vertical", "Radial90", "Radial180",
                                                   "Radial360"};
constexpr std::span<const char* const> EnumNames(FillMethod) {
    return kFillMethodNames;
}
template <>
struct FieldCodec<FillMethod> : NamedEnumCodec<FillMethod> {};

class Image : public Graphic {
public:
    static constexpr const char* kTypeName = "Image";
    std::string TypeName() const override { return kTypeName; }

    Ref<Sprite> sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    bool fillClockwise = true;
    // Where filling starts: 0..1 for horizontal/vertical (left/right, bottom/top), 0..3 for radial.
    int fillOrigin = 0;
    bool preserveAspect = false;

    // Always within 0..1 (a file may hold anything).
    float FillAmount() const;
    void SetFillAmount(float amount);

    // Sizes the rectangle to the sprite's native pixel size (anchors collapse to anchorMin);
    // nothing when there is no sprite or it has no size.
    void SetNativeSize();

    void Describe(UiDrawItem& item) const override;

    static void Reflect(TypeBuilder<Image>& t) {
        t.Field("sprite", &Image::sprite)
            .Field("imageType", &Image::type)
            .Field("fillMethod", &Image::fillMethod)
            .Field("fillAmount", &Image::_fillAmount)
            .Field("fillClockwise", &Image::fillClockwise)
            .Field("fillOrigin", &Image::fillOrigin)
            .Field("preserveAspect", &Image::preserveAspect)
            .Operation("SetNativeSize", &Image::SetNativeSize);
    }

private:
    float _fillAmount = 1;
};

// Sizes the graphic's rectangle to `size` pixels with collapsed anchors; false when it has no
// RectTransform or the size is not positive.
bool ApplyNativeSize(Component& graphic, Vector2 size);

}  // namespace tw
