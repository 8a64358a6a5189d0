#pragma once
// LayoutGroup: the base of components that place their object's children (the active ones with a
// rectangle that don't ignore layout) inside the object's rectangle less its padding. Layout runs
// every frame in the late hooks, before drawing, so children added, removed, switched on or off
// or resized are taken up in the frame they change; LayoutNow runs it at once. A
// ContentSizeFitter on the same object sizes the object first. Placed children are anchored to
// the object's top-left corner; their pivots stay as they are.
#include <vector>

#include "engine/ui/LayoutElement.h"
#include "engine/ui/Text.h"

namespace tw {

struct RectOffset {
    int left = 0, right = 0, top = 0, bottom = 0;
    float Horizontal() const { return static_cast<float>(left + right); }
    float Vertical() const { return static_cast<float>(top + bottom); }
    static void Reflect(FieldListBuilder<RectOffset>& b) {
        b.Field("left", &RectOffset::left)
            .Field("right", &RectOffset::right)
            .Field("top", &RectOffset::top)
            .Field("bottom", &RectOffset::bottom);
    }
};

class LayoutGroup : public Behaviour, public LayoutSource {
public:
    RectOffset padding;
    // Where children sit when they don't fill the space (the nine text alignments).
    TextAlign childAlignment = TextAlign::TopLeft;

    // Sizes the object by its ContentSizeFitter, then places the children.
    void LayoutNow();

protected:
    void OnLateUpdate() override { LayoutNow(); }
    virtual void PlaceChildren(const std::vector<RectTransform*>& children, Vector2 size) = 0;

    RectTransform* OwnRect() const;
    std::vector<RectTransform*> LayoutChildren() const;
    // The alignment as a fraction of the free space: 0 left / top, 0.5 centre, 1 right / bottom.
    float AlignmentOn(int axis) const;
    float PaddingStart(int axis) const {
        return static_cast<float>(axis == 0 ? padding.left : padding.top);
    }
    float PaddingTotal(int axis) const { return axis == 0 ? padding.Horizontal() : padding.Vertical(); }
    // Puts a child `pos` in from the object's left (axis 0) or top (axis 1) edge, and makes it
    // `size` long when setSize.
    static void Place(RectTransform& child, int axis, float pos, float size, bool setSize);
    // Both axes at once (one read and one write of each value): `pos` in from the left and top
    // edges, the child made `size`.
    static void PlaceSized(RectTransform& child, Vector2 pos, Vector2 size);
    static float SizeOn(const RectTransform& rect, int axis);

    template <class T>
    static void ReflectBase(TypeBuilder<T>& t) {
        t.Field("padding", static_cast<RectOffset T::*>(&T::padding))
            .Field("childAlignment", static_cast<TextAlign T::*>(&T::childAlignment));
    }
};

}  // namespace tw
