#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"

namespace tw {

namespace {
float& On(Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
}  // namespace

RectTransform* ScrollRect::ViewRect() const {
    if (auto* v = viewport.Get()) return v;
    return dynamic_cast<RectTransform*>(GetTransform());
}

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
    if (!GetBounds(c, v) || std::isnan(value)) return;
    float hidden = (On(c.max, axis) - On(c.min, axis)) - (On(v.max, axis) - On(v.min, axis));
    if (hidden <= 0) return;
    if (movementType != MovementType::Unrestricted) value = std::clamp(value, 0.0f, 1.0f);
    float wantedMin = On(v.min, axis) - value * hidden;
    Vector2 delta;
    On(delta, axis) = wantedMin - On(c.min, axis);
    if (std::fabs(On(delta, axis)) > 0.01f) MoveContent(delta);
}

void ScrollRect::SetNormalizedPosition(Vector2 p) {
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

void ScrollRect::ClampContent() {
    if (movementType == MovementType::Unrestricted) return;
    Bounds c, v;
    if (!GetBounds(c, v)) return;
    Vector2 offset;
    for (int axis = 0; axis < 2; ++axis) {
        float contentSize = On(c.max, axis) - On(c.min, axis);
        float viewSize = On(v.max, axis) - On(v.min, axis);
        if (contentSize <= viewSize) continue;
        if (On(c.min, axis) > On(v.min, axis))
            On(offset, axis) = On(v.min, axis) - On(c.min, axis);
        else if (On(c.max, axis) < On(v.max, axis))
            On(offset, axis) = On(v.max, axis) - On(c.max, axis);
    }
    if (offset.x != 0 || offset.y != 0) MoveContent(offset);
}

void ScrollRect::EnsureBaseline() {
    if (_hasLast || !content.Get() || !ViewRect()) return;
    _hasLast = true;
    _lastNormalized = NormalizedPosition();
}

void ScrollRect::NotifyIfChanged() {
    if (!_hasLast) return;
    Vector2 now = NormalizedPosition();
    if (now == _lastNormalized) return;
    _lastNormalized = now;
    onValueChanged.Invoke(now);
}

void ScrollRect::OnEnable() {
    _hasLast = false;
    EnsureBaseline();
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    RectTransform* view = ViewRect();
    if (e.button != PointerButton::Left || !content.Get() || !view) return;
    if (!view->ScreenPointToLocal(e.position, _pointerStart)) return;
    EnsureBaseline();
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
    GetBounds(c, v);
    // Back to the drag start, then by the pointer's way along the allowed axes.
    body->SetAnchoredPosition(_contentStart);
    Vector2 delta = local - _pointerStart;
    for (int axis = 0; axis < 2; ++axis) {
        bool allowed = axis == 0 ? horizontal : vertical;
        float contentSize = On(c.max, axis) - On(c.min, axis);
        float viewSize = On(v.max, axis) - On(v.min, axis);
        if (!allowed || (movementType != MovementType::Unrestricted && contentSize <= viewSize))
            On(delta, axis) = 0;
    }
    MoveContent(delta);
    ClampContent();
    NotifyIfChanged();
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
    if (e.button == PointerButton::Left) _dragging = false;
}

void ScrollRect::OnScroll(PointerEventData& e) {
    RectTransform* body = content.Get();
    if (!body) return;
    EnsureBaseline();
    Vector2 delta = e.scrollDelta;
    delta.y = -delta.y;
    if (vertical && !horizontal) {
        if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
        delta.x = 0;
    }
    if (horizontal && !vertical) {
        if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
        delta.y = 0;
    }
    body->SetAnchoredPosition(body->AnchoredPosition() + delta * scrollSensitivity);
    ClampContent();
    NotifyIfChanged();
}

}  // namespace tw
