/*
 * Computes a rectangle from its parent's rectangle and its own anchors, pivot, size delta and
 * anchored position, and writes the resulting place into localPosition. Reads pass through
 * UpdateLayout, which settles the parent chain first, then returns at once, adjusts only the
 * place, or calls Recompute. Setters follow one order: settle the old layout, change the field,
 * settle again. The pair _syncedLocal and _seenAnchored tells which side moved since the last
 * layout, the transform or the anchored position, so code that writes either one must keep both in
 * step.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Application.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"

namespace tw {

namespace {
Vector2 Mul(Vector2 a, Vector2 b) {
    return {a.x * b.x, a.y * b.y};
}
Vector2 Xy(const Vector3& v) {
    return {v.x, v.y};
}
Vector2 ScreenSize() {
    return {static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
}
}  // namespace

Json FieldCodec<detail::AnchoredPosition>::Save(const detail::AnchoredPosition& v, RefContext& ctx) {
    // A move made through localPosition reaches the anchored value only in a layout pass, so
    // saving without this could write a stale position.
    if (v.owner) v.owner->UpdateLayout();
    return FieldCodec<Vector2>::Save(v.value, ctx);
}

void FieldCodec<detail::AnchoredPosition>::Load(detail::AnchoredPosition& v, const Json& j, RefContext& ctx,
                                                const std::string& path) {
    FieldCodec<Vector2>::Load(v.value, j, ctx, path);
    if (v.owner) {
        // Marking the present local position as synced keeps the next layout from reading it as a
        // move, which would overwrite the value just loaded.
        v.owner->_syncedLocal = Xy(v.owner->localPosition);
        v.owner->Invalidate();
    }
}

RectTransform::RectTransform() {
    _anchored.owner = this;
    _isRect = true;
}

void RectTransform::Reflect(TypeBuilder<RectTransform>& t) {
    t.Field("anchorMin", &RectTransform::_anchorMin)
        .Field("anchorMax", &RectTransform::_anchorMax)
        .Field("pivot", &RectTransform::_pivot)
        .Field("sizeDelta", &RectTransform::_sizeDelta)
        .Field("anchoredPosition", &RectTransform::_anchored);
}

void RectTransform::CopyPlacementFrom(const Transform& other) {
    Transform::CopyPlacementFrom(other);
    if (auto* r = dynamic_cast<const RectTransform*>(&other)) {
        // The source may hold a move not yet taken into its anchored position, so it is settled
        // before its fields are copied.
        r->UpdateLayout();
        _anchorMin = r->_anchorMin;
        _anchorMax = r->_anchorMax;
        _pivot = r->_pivot;
        _sizeDelta = r->_sizeDelta;
        _anchored.value = r->_anchored.value;
    }
    _syncedLocal = Xy(localPosition);
    Invalidate();
}

Rect RectTransform::ParentRect() const {
    UpdateLayout();
    // UpdateLayout has just settled the parent as well, so its cached rectangle can be read
    // directly.
    if (_parentRect) return _parentRect->_rect;
    Vector2 s = ScreenSize();
    return {0, 0, s.x, s.y};
}

Vector2 RectTransform::AnchorReference(const Rect& parent) const {
    Vector2 size{parent.width, parent.height};
    // The pivot picks a point inside the anchor area. For a parent at (0, 0) sized 800 by 600,
    // anchors from 0.25 to 0.75 and pivot 0, the fraction is 0.25 and the reference point is (200,
    // 150).
    Vector2 a = _anchorMin + Mul(_anchorMax - _anchorMin, _pivot);
    return Vector2{parent.x, parent.y} + Mul(size, a);
}

// Needs a non-null _canvas. Without an enabled scaler its fields keep their defaults, so switching
// the scaler also shows up as a difference.
RectTransform::CanvasInputs RectTransform::CanvasNow() const {
    CanvasInputs in;
    in.renderMode = static_cast<int>(_canvas->renderMode);
    in.canvasScale = _canvas->scaleFactor;
    if (_scaler) {
        in.scaleMode = static_cast<int>(_scaler->uiScaleMode);
        in.scalerScale = _scaler->scaleFactor;
        in.reference = _scaler->referenceResolution;
        in.matchMode = static_cast<int>(_scaler->screenMatchMode);
        in.match = _scaler->matchWidthOrHeight;
    }
    // Included so that a scale written from outside onto a root canvas is noticed and replaced by
    // the driven one.
    in.localScale = localScale;
    return in;
}

// These are plain pointers, kept only as long as the runtime's tree version stays the same.
// UpdateLayout must call this before it follows any of them after a change.
void RectTransform::FindLayoutSources() const {
    const Transform* p = Parent();
    _parentRect = (p && p->IsRect()) ? static_cast<const RectTransform*>(p) : nullptr;
    _canvas = Owner() ? Owner()->GetComponent<Canvas>() : nullptr;
    _canvasIsRoot = _canvas && _canvas->IsEnabled() && _canvas->IsRootCanvas();
    const CanvasScaler* scaler = _canvas ? Owner()->GetComponent<CanvasScaler>() : nullptr;
    _scaler = (scaler && scaler->IsEnabled()) ? scaler : nullptr;
}

bool RectTransform::DrivesOwn() const {
    // A world-space canvas is laid out like an ordinary rectangle.
    return _canvas && _canvasIsRoot && _canvas->renderMode != RenderMode::WorldSpace;
}

void RectTransform::SettleOwnFields() const {
    const Scene* scene = Owner() ? Owner()->GetScene() : nullptr;
    const Runtime* runtime = scene ? scene->GetRuntime() : nullptr;
    // With no runtime there is no tree version to compare, so the sources count as unknown and the
    // layout runs.
    bool sourcesKnown = _cached && runtime && runtime == _seenRuntime && runtime->TreeVersion() == _seenTree;
    if (!sourcesKnown || _canvas) UpdateLayout();
}

void RectTransform::UpdateLayout() const {
    // The tree's shape first: the rectangle parent and the canvas are found again after any
    // component of the object's runtime came, went or switched, or an object moved or went.
    const Scene* scene = Owner() ? Owner()->GetScene() : nullptr;
    const Runtime* runtime = scene ? scene->GetRuntime() : nullptr;
    bool current = _cached;
    // A null runtime always enters here, which is why objects outside a scene are laid out on each
    // read.
    if (!runtime || runtime != _seenRuntime || runtime->TreeVersion() != _seenTree) {
        FindLayoutSources();
        _seenRuntime = runtime;
        _seenTree = runtime ? runtime->TreeVersion() : 0;
        current = false;
    }
    // The screen is read only by a rectangle without a rectangle parent and by a canvas.
    Vector2 screen = (!_parentRect || _canvas) ? ScreenSize() : _seenScreen;
    Rect parent;
    if (_parentRect) {
        // The parent goes first: its rectangle and version are meaningful only once it is current.
        // The recursion climbs until a rectangle has no rectangle parent.
        _parentRect->UpdateLayout();
        parent = _parentRect->_rect;
        current = current && _parentRect->_rectVersion == _seenParentVersion;
    } else {
        parent = {0, 0, screen.x, screen.y};
    }
    // For a rectangle that does not depend on the screen, the local copy was taken from
    // _seenScreen, so this test passes.
    if (current) current = screen == _seenScreen;
    if (current && _canvas) current = CanvasNow() == _seenCanvas;
    // Comparing values catches writes that went around the setters, such as reflected fields.
    if (current) current = Own() == _seenOwn;
    if (current) {
        Vector2 local = Xy(localPosition);
        bool moved = !(local == _syncedLocal);
        if (!moved && _anchored.value == _seenAnchored) return;
        // Only the place changed (moved through the transform, or a new anchored position): the
        // rectangle stays. A root canvas puts itself back instead.
        if (!DrivesOwn()) {
            auto* self = const_cast<RectTransform*>(this);
            // If both the local position and the anchored position changed since the last layout,
            // the local position wins. With the reference at (200, 150), a move to (230, 150)
            // gives an anchored position of (30, 0).
            if (moved) self->_anchored.value = local - _anchorRef;
            Vector2 placed = _anchorRef + _anchored.value;
            self->localPosition.x = placed.x;
            self->localPosition.y = placed.y;
            _syncedLocal = placed;
            _seenAnchored = _anchored.value;
            return;
        }
    }
    Recompute(parent);
}

// Rebuilds the place and the rectangle. Sources and parent must already be settled by
// UpdateLayout. The test for a transform move has to come before localPosition is written below,
// or the move would be lost.
void RectTransform::Recompute(const Rect& parent) const {
    auto* self = const_cast<RectTransform*>(this);
    if (DrivesOwn()) {
        // A root screen-space canvas covers the screen; its children see the screen size
        // divided by the scale factor.
        float s = _canvas->ScaleFactorWith(_scaler);
        Vector2 screen = ScreenSize();
        // Anchors at zero put the reference at the parent's corner, which the anchored position
        // then subtracts, so the pivot lands at its fraction of the screen. For a 1920 by 1080
        // screen, scale 2 and pivot 0.5, the size is 960 by 540 and the local position (960, 540).
        self->_anchorMin = self->_anchorMax = {0, 0};
        self->_sizeDelta = screen / s;
        self->_anchored.value = Mul(_pivot, screen) - Vector2{parent.x, parent.y};
        self->localScale = {s, s, 1};
    } else if (!(Xy(localPosition) == _syncedLocal)) {
        // Moved through the transform since the last layout: take the new place up.
        self->_anchored.value = Xy(localPosition) - AnchorReference(parent);
    }
    _anchorRef = AnchorReference(parent);
    Vector2 local = _anchorRef + _anchored.value;
    self->localPosition.x = local.x;
    self->localPosition.y = local.y;
    _syncedLocal = local;
    // The size delta is added to the anchor area. A parent 400 wide with anchors 0 and 1 and a
    // delta of -20 gives 380, and with pivot 0.5 the rectangle starts at -190.
    Vector2 size = Mul(Vector2{parent.width, parent.height}, _anchorMax - _anchorMin) + _sizeDelta;
    Rect rect{-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y};
    // The version advances only for a real difference, so moving a parent without resizing it
    // leaves its children's caches valid.
    if (!(rect == _rect)) ++_rectVersion;
    _rect = rect;
    // What this layout was computed from, for the next read's checks.
    _seenOwn = Own();
    _seenAnchored = _anchored.value;
    _seenParentVersion = _parentRect ? _parentRect->_rectVersion : 0;
    _seenScreen = ScreenSize();
    // Taken after the scale was written above. An earlier snapshot would differ at the next read
    // and force another recompute.
    if (_canvas) _seenCanvas = CanvasNow();
    _cached = true;
}

// The first layout takes in a pending transform move against the old anchors; later it would be
// measured from the wrong reference. The anchored position is kept, so the object shifts: in a
// parent 200 wide, lowering the minimum from 0.5 to 0, with maximum and pivot at 0.5, moves the
// reference 50 to the left and widens the rectangle by 100.
void RectTransform::SetAnchorMin(Vector2 v) {
    UpdateLayout();
    _anchorMin = v;
    Invalidate();
    UpdateLayout();
}

void RectTransform::SetAnchorMax(Vector2 v) {
    UpdateLayout();
    _anchorMax = v;
    Invalidate();
    UpdateLayout();
}

// The anchored position stays, so the rectangle itself shifts. With point anchors and a width of
// 100, going from pivot 0.5 to 0 moves it 50 to the right.
void RectTransform::SetPivot(Vector2 v) {
    UpdateLayout();
    _pivot = v;
    Invalidate();
    UpdateLayout();
}

Vector2 RectTransform::AnchoredPosition() const {
    UpdateLayout();
    return _anchored.value;
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
    UpdateLayout();
    _anchored.value = v;
    if (DrivesOwn()) {
        // On a driven canvas the layout sees the changed value and puts the driven one back.
        UpdateLayout();
        return;
    }
    // The layout is current: the rectangle stays and only the local position follows.
    Vector2 local = _anchorRef + v;
    localPosition.x = local.x;
    localPosition.y = local.y;
    // Recording both values makes the next UpdateLayout see no change. The rectangle's version is
    // untouched, so children need no recompute.
    _syncedLocal = local;
    _seenAnchored = v;
}

Vector2 RectTransform::SizeDelta() const {
    SettleOwnFields();
    return _sizeDelta;
}

void RectTransform::SetSizeDelta(Vector2 v) {
    UpdateLayout();
    _sizeDelta = v;
    Invalidate();
    UpdateLayout();
}

Vector2 RectTransform::OffsetMin() const {
    UpdateLayout();
    return _anchored.value - Mul(_sizeDelta, _pivot);
}

// Moves the lower-left corner and leaves the upper-right one in place. With size delta 100,
// position 0 and pivot 0.5, OffsetMin is -50; setting -30 gives an offset of 20, a size delta of
// 80 and a position of 10, and OffsetMax stays 50.
void RectTransform::SetOffsetMin(Vector2 v) {
    Vector2 offset = v - OffsetMin();
    _sizeDelta = _sizeDelta - offset;
    _anchored.value = _anchored.value + Mul(offset, Vector2{1, 1} - _pivot);
    Invalidate();
    UpdateLayout();
}

Vector2 RectTransform::OffsetMax() const {
    UpdateLayout();
    return _anchored.value + Mul(_sizeDelta, Vector2{1, 1} - _pivot);
}

// The mirror case: the growth is shared out by the pivot itself, so the lower-left corner stays.
// Raising OffsetMax from 50 to 70 at pivot 0.5 adds 20 to the size and 10 to the position.
void RectTransform::SetOffsetMax(Vector2 v) {
    Vector2 offset = v - OffsetMax();
    _sizeDelta = _sizeDelta + offset;
    _anchored.value = _anchored.value + Mul(offset, _pivot);
    Invalidate();
    UpdateLayout();
}

Rect RectTransform::LocalRect() const {
    UpdateLayout();
    return _rect;
}

// Solves the size formula for the delta: in a parent 400 wide with anchors 0 and 1, a wanted width
// of 300 stores -100.
void RectTransform::SetSizeWithCurrentAnchors(RectAxis axis, float size) {
    UpdateLayout();
    Rect parent = ParentRect();
    if (axis == RectAxis::Horizontal)
        _sizeDelta.x = size - parent.width * (_anchorMax.x - _anchorMin.x);
    else
        _sizeDelta.y = size - parent.height * (_anchorMax.y - _anchorMin.y);
    Invalidate();
    UpdateLayout();
}

std::array<Vector3, 4> RectTransform::WorldCorners() const {
    Rect r = LocalRect();
    return {TransformPoint({r.x, r.y, 0}), TransformPoint({r.x, r.y + r.height, 0}),
            TransformPoint({r.x + r.width, r.y + r.height, 0}), TransformPoint({r.x + r.width, r.y, 0})};
}

// A rotated rectangle gets a larger box than its own size: a 100 by 100 square turned 45 degrees
// in the plane is about 141 wide.
Rect RectTransform::WorldRect() const {
    auto c = WorldCorners();
    float minX = c[0].x, maxX = c[0].x, minY = c[0].y, maxY = c[0].y;
    for (auto& p : c) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

bool RectTransform::ScreenPointToLocal(Vector2 screen, Vector2& local) const {
    UpdateLayout();
    Vector3 scale = LossyScale();
    // A zero scale flattens the rectangle, so no inverse mapping exists.
    if (scale.x == 0 || scale.y == 0) return false;
    Vector3 origin = Position();
    Vector3 normal = Rotation() * Vector3{0, 0, 1};
    if (std::fabs(normal.z) < 1e-6f) return false;
    // Solves the plane equation for z at the given x and y, as if looking straight along the z
    // axis. With the origin at zero, normal (0, -0.6, 0.8) and y = 40, z is 30.
    float z = origin.z - (normal.x * (screen.x - origin.x) + normal.y * (screen.y - origin.y)) / normal.z;
    Vector3 p = InverseTransformPoint({screen.x, screen.y, z});
    local = {p.x, p.y};
    // `local` has been written even when this returns false, so callers must check the result
    // before using it.
    return std::isfinite(p.x) && std::isfinite(p.y);
}

bool RectTransform::ContainsScreenPoint(Vector2 screen) const {
    Vector2 local;
    return ScreenPointToLocal(screen, local) && LocalRect().Contains(local);
}

}  // namespace tw
