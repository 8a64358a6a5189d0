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
//
// The layout is cached: a read recomputes it only when something it depends on changed since,
// checked cheaply from the object up: its own anchors, pivot and size delta (however written:
// setters, files, animation curves), the parent rectangle (each rectangle counts the changes of
// its own), the parent itself and the canvases of the tree (the runtime's tree version: objects
// and components added, removed, moved, enabled or disabled), the screen size for a rectangle
// without a rectangle parent, and the fields of the canvas and canvas scaler that drive a root
// canvas. Objects outside a runtime's scenes (templates) recompute on every read.
#include <array>
#include <cstdint>

#include "engine/core/FieldCodec.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"

namespace tw {

class Canvas;
class CanvasScaler;
class RectTransform;
class Runtime;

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

    // Every read brings what it returns up to date first, so it never depends on which reads
    // came before it (a root canvas drives its anchors and size; the pivot is never driven).
    Vector2 AnchorMin() const {
        SettleOwnFields();
        return _anchorMin;
    }
    void SetAnchorMin(Vector2 v);
    Vector2 AnchorMax() const {
        SettleOwnFields();
        return _anchorMax;
    }
    void SetAnchorMax(Vector2 v);
    Vector2 Pivot() const { return _pivot; }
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

    // Brings the layout up to date with the parent chain (done by every read above); recomputes
    // only what changed since the last read.
    void UpdateLayout() const;

    void CopyPlacementFrom(const Transform& other) override;

    static void Reflect(TypeBuilder<RectTransform>& t);

private:
    friend struct FieldCodec<detail::AnchoredPosition>;
    Vector2 AnchorReference(const Rect& parent) const;

    // The own fields the layout is computed from.
    struct OwnInputs {
        Vector2 anchorMin, anchorMax, pivot, sizeDelta;
        bool operator==(const OwnInputs&) const = default;
    };
    // The fields a root canvas on the object lays its rectangle out with (the canvas's and its
    // scaler's), and the scale it last gave the object.
    struct CanvasInputs {
        int renderMode = 0;
        float canvasScale = 1;
        int scaleMode = 0;
        float scalerScale = 1;
        Vector2 reference;
        int matchMode = 0;
        float match = 0;
        Vector3 localScale;
        bool operator==(const CanvasInputs&) const = default;
    };
    OwnInputs Own() const { return {_anchorMin, _anchorMax, _pivot, _sizeDelta}; }
    CanvasInputs CanvasNow() const;
    // Finds the rectangle parent and the canvas again (after the tree changed).
    void FindLayoutSources() const;
    void Recompute(const Rect& parent) const;
    // The object's canvas lays this rectangle out over the screen (as of the last sources found).
    bool DrivesOwn() const;
    // Brings the layout up to date when it may write the own anchors and size delta: a canvas is
    // on the object, or the tree changed since the canvas was looked for. Other rectangles' own
    // fields are read as they are, without the walk up the parent chain.
    void SettleOwnFields() const;
    // Drops the cache: the next read recomputes (after a change that bypassed the checks).
    void Invalidate() const { _cached = false; }

    Vector2 _anchorMin{0.5f, 0.5f};
    Vector2 _anchorMax{0.5f, 0.5f};
    Vector2 _pivot{0.5f, 0.5f};
    Vector2 _sizeDelta{100, 100};
    detail::AnchoredPosition _anchored;
    // Layout cache: the local (x, y) last written from the anchored position, the rectangle and
    // the anchor reference point in the parent's space.
    mutable Vector2 _syncedLocal;
    mutable Rect _rect;
    mutable Vector2 _anchorRef;
    // Advances whenever _rect changes: children compare it with what they last saw.
    mutable uint32_t _rectVersion = 0;
    // What the cache was computed from; valid only while _cached.
    mutable bool _cached = false;
    mutable OwnInputs _seenOwn;
    mutable Vector2 _seenAnchored;
    mutable const Runtime* _seenRuntime = nullptr;
    mutable uint64_t _seenTree = 0;
    mutable const RectTransform* _parentRect = nullptr;  // null: the screen
    mutable uint32_t _seenParentVersion = 0;
    mutable Vector2 _seenScreen;
    mutable const Canvas* _canvas = nullptr;  // the first canvas on the object, if any
    mutable bool _canvasIsRoot = false;       // it is enabled and no enabled canvas is above it
    mutable const CanvasScaler* _scaler = nullptr;  // the object's scaler, when enabled
    mutable CanvasInputs _seenCanvas;
};

}  // namespace tw
