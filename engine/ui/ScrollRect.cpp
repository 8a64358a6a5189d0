/*
 * Scrolls a content rectangle inside a view by dragging, wheel, normalized position and, after a
 * drag, inertia or a spring back to the edge. Bounds of both are compared in the view's local
 * space, and MoveContent turns a wanted shift there into a change of the content's anchored
 * position. Drag events set the position directly, while OnLateUpdate measures the drag speed and
 * later spends it. Each path that moves the content ends in NotifyIfChanged, which needs the
 * baseline from EnsureBaseline taken before the move.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"

namespace tw {

namespace {
float& On(Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

// How far past an edge a drag pulled by `overshoot` shows the content: always less than the
// overshoot and never more than the view's size, so the edge feels ever stiffer.
float RubberBand(float overshoot, float viewSize) {
    // A view of no size would divide by zero. For a view of 100, an overshoot of 100 shows as
    // about 35.5.
    if (viewSize <= 0) return 0;
    return (1 - 1 / (std::fabs(overshoot) * 0.55f / viewSize + 1)) * viewSize * (overshoot < 0 ? -1.0f : 1.0f);
}

// A critically damped spring from current towards target that settles in about smoothTime.
float SpringTowards(float current, float target, float& velocity, float smoothTime, float dt) {
    // The floor keeps an elasticity of zero from dividing by zero. The velocity is updated in
    // place and must be carried to the next frame.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2 / smoothTime;
    float x = omega * dt;
    float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    return target + (change + temp) * decay;
}
}  // namespace

RectTransform* ScrollRect::ViewRect() const {
    if (auto* v = viewport.Get()) return v;
    return dynamic_cast<RectTransform*>(GetTransform());
}

// The content's corners go through world space, so scale, rotation and any parents in between are
// included. On false the outputs must not be used.
bool ScrollRect::GetBounds(Bounds& c, Bounds& v) const {
    RectTransform* view = ViewRect();
    RectTransform* body = content.Get();
    if (!view || !body) return false;
    Rect vr = view->LocalRect();
    v = {{vr.x, vr.y}, {vr.x + vr.width, vr.y + vr.height}};
    auto corners = body->WorldCorners();
    for (size_t i = 0; i < corners.size(); ++i) {
        Vector3 p = view->InverseTransformPoint(corners[i]);
        if (i == 0) c = {{p.x, p.y}, {p.x, p.y}};
        c.min = {std::min(c.min.x, p.x), std::min(c.min.y, p.y)};
        c.max = {std::max(c.max.x, p.x), std::max(c.max.y, p.y)};
    }
    return true;
}

// With a view from -50 to 50 and content from -150 to 150, 100 of the 200 hidden units lie below
// the view, giving 0.5. Content that fits has no range to divide by, so it reports just 0 or 1.
float ScrollRect::NormalizedOn(int axis) const {
    Bounds c, v;
    if (!GetBounds(c, v)) return 0;
    float contentSize = On(c.max, axis) - On(c.min, axis);
    float viewSize = On(v.max, axis) - On(v.min, axis);
    if (contentSize <= viewSize) return On(v.min, axis) > On(c.min, axis) ? 1.0f : 0.0f;
    return (On(v.min, axis) - On(c.min, axis)) / (contentSize - viewSize);
}

void ScrollRect::SetNormalizedOn(int axis, float value) {
    Bounds c, v;
    // NaN is turned away here because clamping would let it through into the position.
    if (!GetBounds(c, v) || std::isnan(value)) return;
    float hidden = (On(c.max, axis) - On(c.min, axis)) - (On(v.max, axis) - On(v.min, axis));
    if (hidden <= 0) return;
    if (movementType != MovementType::Unrestricted) value = std::clamp(value, 0.0f, 1.0f);
    // With the view starting at -50 and 200 hidden, a value of 0.25 asks for a content minimum of
    // -100. Differences up to 0.01 are left alone.
    float wantedMin = On(v.min, axis) - value * hidden;
    Vector2 delta;
    On(delta, axis) = wantedMin - On(c.min, axis);
    if (std::fabs(On(delta, axis)) > 0.01f) MoveContent(delta);
}

void ScrollRect::SetNormalizedPosition(Vector2 p) {
    // The baseline must predate the move, or the first change would be stored as the starting
    // value and raise no event. Both axes then share one notification.
    EnsureBaseline();
    SetNormalizedOn(0, p.x);
    SetNormalizedOn(1, p.y);
    NotifyIfChanged();
}

void ScrollRect::SetHorizontalNormalizedPosition(float v) {
    EnsureBaseline();
    SetNormalizedOn(0, v);
    NotifyIfChanged();
}

void ScrollRect::SetVerticalNormalizedPosition(float v) {
    EnsureBaseline();
    SetNormalizedOn(1, v);
    NotifyIfChanged();
}

// Two points are converted and subtracted so that translation drops out and only the shift
// remains. If the content's parent is scaled by 2 and the view is not, a shift of 10 in the view
// becomes 5.
void ScrollRect::MoveContent(Vector2 viewDelta) {
    RectTransform* view = ViewRect();
    RectTransform* body = content.Get();
    if (!view || !body) return;
    Vector3 w0 = view->TransformPoint({0, 0, 0});
    Vector3 w1 = view->TransformPoint({viewDelta.x, viewDelta.y, 0});
    Vector3 d = w1 - w0;
    if (auto* parent = body->Parent())
        d = parent->InverseTransformPoint(w1) - parent->InverseTransformPoint(w0);
    body->SetAnchoredPosition(body->AnchoredPosition() + Vector2{d.x, d.y});
}

// Gives the shift that would bring the content back to the edge. For a view from 0 to 100, content
// from 20 to 320 gives -20, and content from -230 to 70 gives 30. Content no larger than the view
// gives zero on that axis.
Vector2 ScrollRect::OffsetToBounds() const {
    Vector2 offset;
    Bounds c, v;
    if (movementType == MovementType::Unrestricted || !GetBounds(c, v)) return offset;
    for (int axis = 0; axis < 2; ++axis) {
        float contentSize = On(c.max, axis) - On(c.min, axis);
        float viewSize = On(v.max, axis) - On(v.min, axis);
        if (contentSize <= viewSize) continue;
        if (On(c.min, axis) > On(v.min, axis))
            On(offset, axis) = On(v.min, axis) - On(c.min, axis);
        else if (On(c.max, axis) < On(v.max, axis))
            On(offset, axis) = On(v.max, axis) - On(c.max, axis);
    }
    return offset;
}

void ScrollRect::ClampContent() {
    Vector2 offset = OffsetToBounds();
    if (offset.x != 0 || offset.y != 0) MoveContent(offset);
}

Vector2 ScrollRect::ContentCorner() const {
    Bounds c, v;
    return GetBounds(c, v) ? c.min : Vector2{};
}

void ScrollRect::OnLateUpdate() {
    EnsureBaseline();
    Runtime* rt = GetRuntime();
    // Unscaled time keeps the scrolling independent of the game's time scale.
    float dt = rt ? rt->Time().unscaledDeltaTime : 0;
    // A zero step is left out because the drag speed below divides by it.
    if (content.Get() && ViewRect() && dt > 0) {
        Vector2 offset = OffsetToBounds();
        if (!_dragging && (offset.x != 0 || offset.y != 0 || _velocity.x != 0 || _velocity.y != 0)) {
            Vector2 move;
            for (int axis = 0; axis < 2; ++axis) {
                float& v = On(_velocity, axis);
                if (movementType == MovementType::Elastic && On(offset, axis) != 0) {
                    float target = On(offset, axis);
                    // The spring runs in relative terms, from 0 to the remaining offset, so its
                    // result is this frame's shift.
                    float now = SpringTowards(0, target, v, elasticity, dt);
                    // Snapping ends the approach, which would otherwise creep on without quite
                    // arriving.
                    if (std::fabs(now - target) < 0.01f) {
                        now = target;
                        v = 0;
                    }
                    On(move, axis) = now;
                } else if (inertia) {
                    // The rate is the share of speed kept after one second, whatever the frame
                    // rate: 100 at a rate of 0.135 falls to about 36.7 after half a second. Below
                    // 1 the motion stops.
                    v *= std::pow(std::clamp(decelerationRate, 0.0f, 1.0f), dt);
                    if (std::fabs(v) < 1) v = 0;
                    On(move, axis) = v * dt;
                } else {
                    v = 0;
                }
            }
            if (move.x != 0 || move.y != 0) MoveContent(move);
            if (movementType == MovementType::Clamped) {
                // The overshoot has to be read before ClampContent removes it; it tells which axis
                // hit an edge and must lose its speed.
                Vector2 back = OffsetToBounds();
                if (back.x != 0) _velocity.x = 0;
                if (back.y != 0) _velocity.y = 0;
                ClampContent();
            }
        }
        Vector2 corner = ContentCorner();
        if (_dragging && inertia && _hasPrevCorner) {
            Vector2 measured = (corner - _prevCorner) / dt;
            // Blending smooths uneven pointer steps. At dt = 0.02 the weight is 0.2, so from rest
            // a measured speed of 500 gives 100.
            float blend = std::min(1.0f, dt * 10);
            _velocity = _velocity + (measured - _velocity) * blend;
        }
        // Recorded outside drags too, so the first frame of a drag measures from a recent place.
        _prevCorner = corner;
        _hasPrevCorner = true;
    }
    NotifyIfChanged();
}

void ScrollRect::EnsureBaseline() {
    // Does nothing once a baseline exists, and waits until both rectangles can be found.
    if (_hasLast || !content.Get() || !ViewRect()) return;
    _hasLast = true;
    _lastNormalized = NormalizedPosition();
}

void ScrollRect::NotifyIfChanged() {
    if (!_hasLast) return;
    Vector2 now = NormalizedPosition();
    if (now == _lastNormalized) return;
    // Stored before the listeners run, so a listener that sets the position again compares with
    // the new value.
    _lastNormalized = now;
    onValueChanged.Invoke(now);
}

void ScrollRect::OnEnable() {
    // Taking a fresh baseline means content moved while the component was off is not reported as a
    // change.
    _hasLast = false;
    EnsureBaseline();
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    RectTransform* view = ViewRect();
    if (e.button != PointerButton::Left || !content.Get() || !view) return;
    if (!view->ScreenPointToLocal(e.position, _pointerStart)) return;
    EnsureBaseline();
    // Grabbing the content stops any motion left from before.
    _velocity = {};
    _contentStart = content->AnchoredPosition();
    _dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    RectTransform* view = ViewRect();
    RectTransform* body = content.Get();
    if (!_dragging || e.button != PointerButton::Left || !view || !body) return;
    Vector2 local;
    if (!view->ScreenPointToLocal(e.position, local)) return;
    Bounds c, v;
    // Only the sizes and the view's extent are used below, so measuring before the reset to the
    // start does no harm.
    GetBounds(c, v);
    // Back to the drag start, then by the pointer's way along the allowed axes.
    body->SetAnchoredPosition(_contentStart);
    // The whole way since the drag began is applied each time, so clamping or stiffness from
    // earlier events does not build up.
    Vector2 delta = local - _pointerStart;
    for (int axis = 0; axis < 2; ++axis) {
        bool allowed = axis == 0 ? horizontal : vertical;
        float contentSize = On(c.max, axis) - On(c.min, axis);
        float viewSize = On(v.max, axis) - On(v.min, axis);
        if (!allowed || (movementType != MovementType::Unrestricted && contentSize <= viewSize))
            On(delta, axis) = 0;
    }
    MoveContent(delta);
    if (movementType == MovementType::Elastic) {
        // Past an edge the content follows the pointer ever more slowly.
        Vector2 offset = OffsetToBounds();
        // Replaces the raw overshoot by the softened one. In a view of 100, content dragged 100
        // past its lower edge has offset -100, so it gives way by about -64.5 and 35.5 stays
        // visible.
        Vector2 give;
        for (int axis = 0; axis < 2; ++axis)
            if (On(offset, axis) != 0)
                On(give, axis) = On(offset, axis) + RubberBand(-On(offset, axis), On(v.max, axis) - On(v.min, axis));
        if (give.x != 0 || give.y != 0) MoveContent(give);
    } else {
        ClampContent();
    }
    NotifyIfChanged();
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
    // The velocity is kept, as OnLateUpdate carries it on when inertia is set.
    if (e.button == PointerButton::Left) _dragging = false;
}

void ScrollRect::OnScroll(PointerEventData& e) {
    RectTransform* body = content.Get();
    if (!body) return;
    EnsureBaseline();
    Vector2 delta = e.scrollDelta;
    delta.y = -delta.y;
    // With one axis allowed, the stronger wheel direction drives it: a delta of (3, 1) scrolls a
    // vertical-only view by 3 times the sensitivity.
    if (vertical && !horizontal) {
        if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
        delta.x = 0;
    }
    if (horizontal && !vertical) {
        if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
        delta.y = 0;
    }
    body->SetAnchoredPosition(body->AnchoredPosition() + delta * scrollSensitivity);
    _velocity = {};
    // Elastic content is held at the edge here as well, so a wheel step does not start a spring
    // back.
    ClampContent();
    NotifyIfChanged();
}

}  // namespace tw
