#pragma once
// Canvas: the area UI graphics are laid out and drawn in. A root canvas (no enabled canvas
// above it) in a screen-space mode covers the screen; a nested canvas draws with its root
// unless it overrides sorting. Draw and hit order: higher sorting order on top, then later in
// the hierarchy on top.
#include <span>

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/ui/NamedEnum.h"

namespace tw {

class CanvasScaler;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };
inline constexpr const char* kRenderModeNames[] = {"ScreenSpaceOverlay", "ScreenSpaceCamera", "WorldSpace"};
constexpr std::span<const char* const> EnumNames(RenderMode) {
    return kRenderModeNames;
}
template <>
struct FieldCodec<RenderMode> : NamedEnumCodec<RenderMode> {};

class Canvas : public Behaviour {
public:
    static constexpr const char* kTypeName = "Canvas";
    std::string TypeName() const override { return kTypeName; }

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;
    // A nested canvas with this set sorts by its own sortingOrder instead of its root's.
    bool overrideSorting = false;
    // Used when the object has no enabled canvas scaler.
    float scaleFactor = 1;

    // The nearest enabled canvas above this one, or null.
    Canvas* ParentCanvas() const;
    bool IsRootCanvas() const { return ParentCanvas() == nullptr; }
    Canvas* RootCanvas() const;
    // The order this canvas's graphics sort by.
    int EffectiveSortingOrder() const;
    // From the canvas scaler on the same object when there is one; always > 0.
    float ScaleFactor() const;
    // The same with the object's scaler given (null: none or disabled).
    float ScaleFactorWith(const CanvasScaler* scaler) const;
    // A root screen-space canvas lays its own rectangle out over the screen.
    bool DrivesOwnRect() const;

    static void Reflect(TypeBuilder<Canvas>& t) {
        t.Field("renderMode", &Canvas::renderMode)
            .Field("sortingOrder", &Canvas::sortingOrder)
            .Field("overrideSorting", &Canvas::overrideSorting)
            .Field("scaleFactor", &Canvas::scaleFactor);
    }
};

// The nearest enabled canvas on the object or above it.
Canvas* FindCanvas(const SceneObject* object);

}  // namespace tw
