#pragma once
// CanvasScaler: the scale factor of the root canvas on its object: a constant, or derived from
// the screen size against a reference resolution.
#include <span>

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/ui/NamedEnum.h"

namespace tw {

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
inline constexpr const char* kScaleModeNames[] = {"ConstantPixelSize", "ScaleWithScreenSize"};
constexpr std::span<const char* const> EnumNames(ScaleMode) {
    return kScaleModeNames;
}
template <>
struct FieldCodec<ScaleMode> : NamedEnumCodec<ScaleMode> {};

enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };
inline constexpr const char* kScreenMatchModeNames[] = {"MatchWidthOrHeight", "Expand", "Shrink"};
constexpr std::span<const char* const> EnumNames(ScreenMatchMode) {
    return kScreenMatchModeNames;
}
template <>
struct FieldCodec<ScreenMatchMode> : NamedEnumCodec<ScreenMatchMode> {};

class CanvasScaler : public Behaviour {
public:
    static constexpr const char* kTypeName = "CanvasScaler";
    std::string TypeName() const override { return kTypeName; }

    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    float scaleFactor = 1;
    Vector2 referenceResolution{800, 600};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    // 0 matches the width, 1 the height, in between a logarithmic blend.
    float matchWidthOrHeight = 0;

    // The factor for a screen of this size; 1 when the inputs make no sense.
    float ComputeScaleFactor(Vector2 screen) const;

    static void Reflect(TypeBuilder<CanvasScaler>& t) {
        t.Field("uiScaleMode", &CanvasScaler::uiScaleMode)
            .Field("scaleFactor", &CanvasScaler::scaleFactor)
            .Field("referenceResolution", &CanvasScaler::referenceResolution)
            .Field("screenMatchMode", &CanvasScaler::screenMatchMode)
            .Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight);
    }
};

}  // namespace tw
