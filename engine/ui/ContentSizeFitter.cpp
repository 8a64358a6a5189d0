#include "engine/ui/ContentSizeFitter.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace tw {

void ContentSizeFitter::Fit() {
    auto* rect = dynamic_cast<RectTransform*>(GetTransform());
    if (!rect) return;
    // Width first: a grid's height depends on how many columns the width holds.
    for (int axis = 0; axis < 2; ++axis) {
        FitMode mode = axis == 0 ? horizontalFit : verticalFit;
        if (mode == FitMode::Unconstrained) continue;
        LayoutSizes s = GetLayoutSizes(*Owner(), axis);
        float want = mode == FitMode::MinSize ? s.min : s.preferred;
        Rect r = rect->LocalRect();
        if ((axis == 0 ? r.width : r.height) != want)
            rect->SetSizeWithCurrentAnchors(axis == 0 ? RectAxis::Horizontal : RectAxis::Vertical, want);
    }
}

void ContentSizeFitter::OnLateUpdate() {
    // A layout group on the object fits it before placing the children.
    if (auto* group = Owner()->GetComponent<LayoutGroup>(); group && group->IsEnabled()) return;
    Fit();
}

}  // namespace tw
