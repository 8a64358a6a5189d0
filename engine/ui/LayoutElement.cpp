/*
 * Answers what a layout group needs to know about a child: the sizes it asks for and whether it is
 * placed at all.
 */
#include "engine/ui/LayoutElement.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace tw {

LayoutSizes GetLayoutSizes(const SceneObject& object, int axis) {
    LayoutSizes s;
    // The first enabled, live LayoutSource decides; later ones aren't asked.
    for (auto& c : object.Components()) {
        auto* source = dynamic_cast<LayoutSource*>(c.get());
        auto* behaviour = dynamic_cast<Behaviour*>(c.get());
        if (source && behaviour && behaviour->IsEnabled() && ComponentAlive(c.get())) {
            s = source->LayoutSizesOn(axis);
            break;
        }
    }
    if (auto* e = object.GetComponent<LayoutElement>(); e && e->IsEnabled()) {
        float min = axis == 0 ? e->minWidth : e->minHeight;
        float preferred = axis == 0 ? e->preferredWidth : e->preferredHeight;
        float flexible = axis == 0 ? e->flexibleWidth : e->flexibleHeight;
        if (min >= 0) s.min = min;
        if (preferred >= 0) s.preferred = preferred;
        if (flexible >= 0) s.flexible = flexible;
    }
    // Comes after the overrides, so a minimum of 100 set by the LayoutElement also lifts a
    // preferred 60 reported by the layout group to 100.
    s.preferred = std::max(s.preferred, s.min);
    return s;
}

RectTransform* LayoutChildRect(SceneObject& child) {
    if (!child.ActiveSelf() || !child.IsAlive()) return nullptr;
    auto* rect = dynamic_cast<RectTransform*>(child.GetTransform());
    if (!rect) return nullptr;
    // A disabled LayoutElement doesn't count, so its ignoreLayout has no effect.
    if (auto* e = child.GetComponent<LayoutElement>(); e && e->IsEnabled() && e->ignoreLayout) return nullptr;
    return rect;
}

}  // namespace tw
