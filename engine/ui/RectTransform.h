#pragma once
// RectTransform: the placement of a UI object as a rectangle laid out inside its parent's
// rectangle. The anchors (fractions of the parent rectangle) give the anchor area; the size
// delta is added to its size; the anchored position places the pivot (a fraction of the own
// rectangle) relative to the anchor reference point. Without a rectangle parent the parent
// rectangle is the screen, (0, 0) to (width, height), y up. A root canvas drives its own
// rectangle to fill the screen at its scale factor.
//
// The anchored position is the stored truth; the inherited localPosition (x, y) is kept in step
// with it, so the plain transform operations (world position, TransformPoint) see the layout.
// Code that moves the object through the transform (localPosition, SetPosition, a parent change
// that keeps the world position) is taken up at the next layout read: the anchored position is
// recomputed from the new local position. A parent rectangle that changes size moves children
// with their anchors, as the anchored position stays.
#include <array>

#include "engine/core/FieldCodec.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"

namespace tw {

class RectTransform;

namespace detail {
// The stored anchored position. Loading it marks the local position seen at that moment as
// matching, so a loaded or copied object keeps its anchored position; its own codec reads the
// current layout when saving.
struct AnchoredPosition {
    RectTransform* owner = nullptr;
    Vector2 value;
};
}  // namespace detail

template <>
struct FieldCodec<detail::AnchoredPosition> {
    static Json Save(const detail::AnchoredPosition& v, RefContext& ctx);
    static void Load(detail::AnchoredPosition& v, const Json& j, RefContext& ctx, const std::string& path);
};

enum class RectAxis { Horizontal, Vertical };

class RectTransform : public Transform {
public:
    static constexpr const char* kTypeName = "RectTransform";
    std::string TypeName() const override { return kTypeName; }

    RectTransform();

    // Every read brings the layout up to date first, so what a read returns never depends on
    // which reads came before it (a root canvas drives its anchors and size).
    Vector2 AnchorMin() const {
        UpdateLayout();
        return _anchorMin;
    }
    void SetAnchorMin(Vector2 v);
    Vector2 AnchorMax() const {
        UpdateLayout();
        return _anchorMax;
    }
    void SetAnchorMax(Vector2 v);
    Vector2 Pivot() const {
        UpdateLayout();
        return _pivot;
    }
    void SetPivot(Vector2 v);
    Vector2 AnchoredPosition() const;
    void SetAnchoredPosition(Vector2 v);
    Vector2 SizeDelta() const;
    void SetSizeDelta(Vector2 v);
    // Lower-left and upper-right corners relative to the anchor area's corners (derived).
    Vector2 OffsetMin() const;
    void SetOffsetMin(Vector2 v);
    Vector2 OffsetMax() const;
    void SetOffsetMax(Vector2 v);

    // The own rectangle in local space (relative to the pivot).
    Rect LocalRect() const;
    // The parent rectangle in the parent's local space (the screen without a rectangle parent).
    Rect ParentRect() const;
    // Corners in world space: bottom-left, top-left, top-right, bottom-right.
    std::array<Vector3, 4> WorldCorners() const;
    // Axis-aligned bounds of the world corners (for a screen-space canvas: screen pixels).
    Rect WorldRect() const;
    // Makes the rectangle `size` long on the axis with the current anchors (changes the size delta).
    void SetSizeWithCurrentAnchors(RectAxis axis, float size);

    // The point of the rectangle's plane under a screen point, in this object's local space
    // (screen-space canvases: world space is screen pixels). False when the plane is edge-on.
    bool ScreenPointToLocal(Vector2 screen, Vector2& local) const;
    // Whether a screen point falls inside the rectangle.
    bool ContainsScreenPoint(Vector2 screen) const;

    // Brings the layout up to date with the parent chain (done by every read above).
    void UpdateLayout() const;

    void CopyPlacementFrom(const Transform& other) override;

    static void Reflect(TypeBuilder<RectTransform>& t);

private:
    friend struct FieldCodec<detail::AnchoredPosition>;
    Vector2 AnchorReference(const Rect& parent) const;

    Vector2 _anchorMin{0.5f, 0.5f};
    Vector2 _anchorMax{0.5f, 0.5f};
    Vector2 _pivot{0.5f, 0.5f};
    Vector2 _sizeDelta{100, 100};
    detail::AnchoredPosition _anchored;
    // Layout cache: the local (x, y) last written from the anchored position, and the rectangle.
    mutable Vector2 _syncedLocal;
    mutable Rect _rect;
};

}  // namespace tw
