#pragma once
// HorizontalLayoutGroup and VerticalLayoutGroup: children side by side (left to right) or one
// under the other (top to bottom), `spacing` apart.
//
// Along the group's axis every child gets a cell. With childControl on that axis the cell is the
// child's size: between its minimum and preferred sizes when the space is short, its preferred
// size plus a share of the extra space by flexible size when there is more (childForceExpand
// counts as a flexible size of at least 1). Without childControl the child keeps its own size,
// which is then its minimum and preferred size, and sits in its cell by childAlignment. Space left
// over moves the cells as a block by childAlignment.
// Across, a controlled child fills the space when it expands (or is flexible), else takes its
// preferred size within the space; an uncontrolled one keeps its size. Either is placed by
// childAlignment.
#include "engine/ui/LayoutGroup.h"

namespace tw {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool childForceExpandWidth = true, childForceExpandHeight = true;
    bool childControlWidth = false, childControlHeight = false;
    bool reverseArrangement = false;

    LayoutSizes LayoutSizesOn(int axis) const override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(int axis) : _axis(axis) {}
    void PlaceChildren(const std::vector<RectTransform*>& children, Vector2 size) override;

    template <class T>
    static void ReflectLine(TypeBuilder<T>& t) {
        ReflectBase(t);
        using F = float T::*;
        using B = bool T::*;
        t.Field("spacing", static_cast<F>(&T::spacing))
            .Field("childForceExpandWidth", static_cast<B>(&T::childForceExpandWidth))
            .Field("childForceExpandHeight", static_cast<B>(&T::childForceExpandHeight))
            .Field("childControlWidth", static_cast<B>(&T::childControlWidth))
            .Field("childControlHeight", static_cast<B>(&T::childControlHeight))
            .Field("reverseArrangement", static_cast<B>(&T::reverseArrangement));
    }

private:
    bool Controls(int axis) const { return axis == 0 ? childControlWidth : childControlHeight; }
    bool Expands(int axis) const { return axis == 0 ? childForceExpandWidth : childForceExpandHeight; }
    // A child's sizes as this group sees them on an axis.
    LayoutSizes ChildSizes(const RectTransform& child, int axis) const;

    int _axis;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    static constexpr const char* kTypeName = "HorizontalLayoutGroup";
    std::string TypeName() const override { return kTypeName; }
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(0) {}
    static void Reflect(TypeBuilder<HorizontalLayoutGroup>& t) { ReflectLine(t); }
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    static constexpr const char* kTypeName = "VerticalLayoutGroup";
    std::string TypeName() const override { return kTypeName; }
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(1) {}
    static void Reflect(TypeBuilder<VerticalLayoutGroup>& t) { ReflectLine(t); }
};

}  // namespace tw
