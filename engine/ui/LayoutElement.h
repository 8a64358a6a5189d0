#pragma once
// Layout sizes: what a UI object asks of the layout group that places it, along one axis
// (0 horizontal, 1 vertical). A layout group on the object reports what its own children need;
// a LayoutElement overrides any of the values it sets (a negative value leaves it alone) or takes
// the object out of its parent's layout altogether.
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"

namespace tw {

class RectTransform;
class SceneObject;

struct LayoutSizes {
    float min = 0;
    float preferred = 0;
    float flexible = 0;
};

// Implemented by components that compute the sizes of their object from its children.
struct LayoutSource {
    virtual ~LayoutSource() = default;
    virtual LayoutSizes LayoutSizesOn(int axis) const = 0;
};

class LayoutElement : public Behaviour {
public:
    static constexpr const char* kTypeName = "LayoutElement";
    std::string TypeName() const override { return kTypeName; }

    bool ignoreLayout = false;
    float minWidth = -1, minHeight = -1;
    float preferredWidth = -1, preferredHeight = -1;
    float flexibleWidth = -1, flexibleHeight = -1;

    static void Reflect(TypeBuilder<LayoutElement>& t) {
        t.Field("ignoreLayout", &LayoutElement::ignoreLayout)
            .Field("minWidth", &LayoutElement::minWidth)
            .Field("minHeight", &LayoutElement::minHeight)
            .Field("preferredWidth", &LayoutElement::preferredWidth)
            .Field("preferredHeight", &LayoutElement::preferredHeight)
            .Field("flexibleWidth", &LayoutElement::flexibleWidth)
            .Field("flexibleHeight", &LayoutElement::flexibleHeight);
    }
};

// The object's sizes on an axis: its layout group's, overridden by its LayoutElement; the
// preferred size is never below the minimum.
LayoutSizes GetLayoutSizes(const SceneObject& object, int axis);
// Whether a child takes part in its parent's layout: active, with a rectangle, not ignored.
RectTransform* LayoutChildRect(SceneObject& child);

}  // namespace tw
