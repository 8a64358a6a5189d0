/*
 * Sizes and places children along one main axis, with the other axis handled separately for each
 * child. ChildSizes feeds both the group's own measurements and the main-axis pass, so spacing and
 * flexibility are judged alike in both. Placement first totals the sizes, then fixes the cells,
 * and only then positions them, because each cell depends on the sums.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace tw {

LayoutSizes HorizontalOrVerticalLayoutGroup::ChildSizes(const RectTransform& child, int axis) const {
    LayoutSizes s;
    if (Controls(axis)) {
        s = GetLayoutSizes(*child.Owner(), axis);
    } else {
        s.min = s.preferred = SizeOn(child, axis);
    }
    // Expansion raises flexibility to at least 1 but keeps a larger value the child already has.
    if (Expands(axis)) s.flexible = std::max(s.flexible, 1.0f);
    return s;
}

LayoutSizes HorizontalOrVerticalLayoutGroup::LayoutSizesOn(int axis) const {
    auto children = LayoutChildren();
    LayoutSizes total;
    for (RectTransform* c : children) {
        LayoutSizes s = ChildSizes(*c, axis);
        // Children add up along the main axis; across it the largest one decides.
        if (axis == _axis) {
            total.min += s.min;
            total.preferred += s.preferred;
            total.flexible += s.flexible;
        } else {
            total.min = std::max(total.min, s.min);
            total.preferred = std::max(total.preferred, s.preferred);
            total.flexible = std::max(total.flexible, s.flexible);
        }
    }
    // The empty check matters because the unsigned size minus one would wrap around.
    float gaps = axis == _axis && !children.empty() ? spacing * static_cast<float>(children.size() - 1) : 0;
    total.min += PaddingTotal(axis) + gaps;
    total.preferred += PaddingTotal(axis) + gaps;
    return total;
}

void HorizontalOrVerticalLayoutGroup::PlaceChildren(const std::vector<RectTransform*>& given, Vector2 size) {
    std::vector<RectTransform*> children = given;
    if (reverseArrangement) std::reverse(children.begin(), children.end());
    if (children.empty()) return;
    const int main = _axis, cross = 1 - _axis;
    const float mainSpace = (main == 0 ? size.x : size.y) - PaddingTotal(main);
    const float crossSpace = (cross == 0 ? size.x : size.y) - PaddingTotal(cross);

    std::vector<LayoutSizes> sizes;
    sizes.reserve(children.size());
    LayoutSizes sum;
    for (RectTransform* c : children) {
        sizes.push_back(ChildSizes(*c, main));
        sum.min += sizes.back().min;
        sum.preferred += sizes.back().preferred;
        sum.flexible += sizes.back().flexible;
    }
    const float gaps = spacing * static_cast<float>(children.size() - 1);
    // Short of the preferred sizes: between minimum and preferred; beyond: extra by flexibility.
    float t = 1, extra = 0;
    if (mainSpace < sum.preferred + gaps) {
        float range = sum.preferred - sum.min;
        // With minimums totalling 100, preferred sizes 200, gaps 10 and space 160, t is 50 / 100 =
        // 0.5, halfway for every child. When there is no range, minimum equals preferred and t has
        // no effect.
        t = range > 0 ? std::clamp((mainSpace - gaps - sum.min) / range, 0.0f, 1.0f) : 0;
    } else if (sum.flexible > 0) {
        extra = mainSpace - gaps - sum.preferred;
    }
    std::vector<float> cells(children.size());
    float used = gaps;
    for (size_t i = 0; i < children.size(); ++i) {
        const LayoutSizes& s = sizes[i];
        // Extra space is shared in proportion: 80 extra with flexible sizes 1 and 3 adds 20 and
        // 60.
        cells[i] = s.min + (s.preferred - s.min) * t + (sum.flexible > 0 ? extra * s.flexible / sum.flexible : 0);
        used += cells[i];
    }
    // Once flexible children absorb the extra, used matches the space and this shift is zero apart
    // from rounding.
    float pos = PaddingStart(main) + (mainSpace - used) * AlignmentOn(main);
    for (size_t i = 0; i < children.size(); ++i) {
        RectTransform& c = *children[i];
        if (Controls(main)) {
            Place(c, main, pos, cells[i], true);
        } else {
            float own = SizeOn(c, main);
            // An expanded cell can be wider than its uncontrolled child, which is aligned inside
            // it without being resized.
            Place(c, main, pos + (cells[i] - own) * AlignmentOn(main), own, false);
        }
        pos += cells[i] + spacing;

        float across = SizeOn(c, cross);
        if (Controls(cross)) {
            LayoutSizes s = GetLayoutSizes(*c.Owner(), cross);
            // The minimum wins even when it exceeds the available space.
            across = Expands(cross) || s.flexible > 0 ? std::max(s.min, crossSpace)
                                                      : std::max(s.min, std::min(s.preferred, crossSpace));
        }
        Place(c, cross, PaddingStart(cross) + (crossSpace - across) * AlignmentOn(cross), across, Controls(cross));
    }
}

}  // namespace tw
