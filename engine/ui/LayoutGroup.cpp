/*
 * Runs the layout pass and gives deriving groups the means to place children. LayoutNow fits the
 * object, measures it, then hands its size and the eligible children to PlaceChildren. Place and
 * PlaceSized take distances down from the top and negate them, as anchored y grows upwards. They
 * call a setter just when the value differs, so a settled layout writes nothing.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/RectTransform.h"

namespace tw {

RectTransform* LayoutGroup::OwnRect() const {
    return dynamic_cast<RectTransform*>(GetTransform());
}

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
    std::vector<RectTransform*> out;
    SceneObject* owner = Owner();
    if (!owner) return out;
    out.reserve(owner->ChildCount());
    for (auto& child : owner->Children())
        if (RectTransform* r = LayoutChildRect(*child)) out.push_back(r);
    return out;
}

float LayoutGroup::AlignmentOn(int axis) const {
    int i = static_cast<int>(childAlignment);
    // Reads the nine alignments as three rows of three: index 5 gives 5 % 3 = 2, so 1 across, and
    // 5 / 3 = 1, so 0.5 down.
    return static_cast<float>(axis == 0 ? i % 3 : i / 3) * 0.5f;
}

float LayoutGroup::SizeOn(const RectTransform& rect, int axis) {
    Rect r = rect.LocalRect();
    return axis == 0 ? r.width : r.height;
}

void LayoutGroup::Place(RectTransform& child, int axis, float pos, float size, bool setSize) {
    const Vector2 topLeft{0, 1};
    if (!(child.AnchorMin() == topLeft)) child.SetAnchorMin(topLeft);
    if (!(child.AnchorMax() == topLeft)) child.SetAnchorMax(topLeft);
    Vector2 sizeDelta = child.SizeDelta();
    float& length = axis == 0 ? sizeDelta.x : sizeDelta.y;
    if (setSize && length != size) {
        length = size;
        child.SetSizeDelta(sizeDelta);
    } else {
        // The position below needs the length the child really has.
        size = length;
    }
    Vector2 at = child.AnchoredPosition();
    Vector2 pivot = child.Pivot();
    // With pos 10, size 40 and pivot 0.5, x becomes 30 and y becomes -30.
    float want = axis == 0 ? pos + size * pivot.x : -(pos + size * (1 - pivot.y));
    float& current = axis == 0 ? at.x : at.y;
    if (current != want) {
        current = want;
        child.SetAnchoredPosition(at);
    }
}

void LayoutGroup::PlaceSized(RectTransform& child, Vector2 pos, Vector2 size) {
    const Vector2 topLeft{0, 1};
    if (!(child.AnchorMin() == topLeft)) child.SetAnchorMin(topLeft);
    if (!(child.AnchorMax() == topLeft)) child.SetAnchorMax(topLeft);
    if (!(child.SizeDelta() == size)) child.SetSizeDelta(size);
    Vector2 pivot = child.Pivot();
    Vector2 want{pos.x + size.x * pivot.x, -(pos.y + size.y * (1 - pivot.y))};
    if (!(child.AnchoredPosition() == want)) child.SetAnchoredPosition(want);
}

void LayoutGroup::LayoutNow() {
    RectTransform* own = OwnRect();
    if (!own || !IsEnabled()) return;
    // Must come before LocalRect is read, or children would be placed by the old size.
    if (auto* fitter = Owner()->GetComponent<ContentSizeFitter>(); fitter && fitter->IsEnabled()) fitter->Fit();
    Rect r = own->LocalRect();
    PlaceChildren(LayoutChildren(), {r.width, r.height});
}

}  // namespace tw
