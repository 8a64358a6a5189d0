/*
 * Turns a pointer position into a direction and moves the handle to match. OnPointerDown goes
 * straight to OnDrag, which measures the pointer in base radii, lets HandleInput write _input and
 * then places the handle from it. A deriving class can replace HandleInput, and the handle follows
 * whatever that leaves in _input.
 */
#include "engine/ui/Joystick.h"

#include <cmath>

namespace tw {

void Joystick::Setup() {
    if (RectTransform* h = handle.Get()) {
        h->SetAnchorMin({0.5f, 0.5f});
        h->SetAnchorMax({0.5f, 0.5f});
        h->SetPivot({0.5f, 0.5f});
        h->SetAnchoredPosition({});
    }
    _input = {};
}

Vector2 Joystick::ScreenPointToAnchoredPosition(Vector2 screen) const {
    auto* own = dynamic_cast<RectTransform*>(GetTransform());
    RectTransform* base = background.Get();
    Vector2 local;
    if (!own || !base || !own->ScreenPointToLocal(screen, local)) return base ? base->AnchoredPosition() : Vector2{};
    // The base's anchored position differs from its local position by its anchor reference point.
    Vector2 anchored = base->AnchoredPosition();
    // With a local x of 50 and an anchored x of 20 the offset is 30, so a point at 80 becomes 50.
    Vector2 offset{base->localPosition.x - anchored.x, base->localPosition.y - anchored.y};
    return local - offset;
}

void Joystick::OnPointerDown(PointerEventData& e) {
    OnDrag(e);
}

void Joystick::OnDrag(PointerEventData& e) {
    RectTransform* base = background.Get();
    if (!base) return;
    Vector2 local;
    if (!base->ScreenPointToLocal(e.position, local)) return;
    Vector2 radius = base->SizeDelta() * 0.5f;
    if (radius.x <= 0 || radius.y <= 0) return;
    Vector2 centre = base->LocalRect().Center();
    Vector2 offset{(local.x - centre.x) / radius.x, (local.y - centre.y) / radius.y};
    float magnitude = offset.Length();
    Vector2 normalised = magnitude > 0 ? offset / magnitude : Vector2{};
    HandleInput(magnitude, normalised, radius, nullptr);
    if (RectTransform* h = handle.Get())
        h->SetAnchoredPosition({_input.x * radius.x * handleRange, _input.y * radius.y * handleRange});
}

void Joystick::HandleInput(float magnitude, Vector2 normalised, Vector2, Camera*) {
    // Past the rim just the direction counts: an offset of (3, 4) has magnitude 5 and gives (0.6,
    // 0.8).
    if (magnitude <= deadZone)
        _input = {};
    else
        _input = magnitude > 1 ? normalised : normalised * magnitude;
}

void Joystick::OnPointerUp(PointerEventData&) {
    _input = {};
    if (RectTransform* h = handle.Get()) h->SetAnchoredPosition({});
}

}  // namespace tw
