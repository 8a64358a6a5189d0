/*
 * Turns code calls and pointer positions into one stored value, and that value into anchors for
 * the fill and handle. Pointer input becomes a fraction of the track, then goes through the same
 * setter as code, which clamps, redraws and only then notifies. Changes of range or rounding take
 * a parallel path that clamps the stored value again.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"

namespace tw {

// Accepts bounds in either order. With whole numbers in 0.5..2.5, 2.5 rounds to 3, which is
// outside, so it becomes 2. In 0.2..0.8 no whole number fits and the lower bound is returned.
float Slider::ClampValue(float v) const {
    float lo = std::min(_minValue, _maxValue), hi = std::max(_minValue, _maxValue);
    // std::clamp would let NaN through, since every comparison with it is false.
    if (std::isnan(v)) v = lo;
    v = std::clamp(v, lo, hi);
    if (_wholeNumbers) {
        float r = std::round(v);
        // Rounding must not leave the range (a fractional bound).
        if (r > hi) r = std::floor(hi);
        if (r < lo) r = std::ceil(lo);
        v = (r >= lo && r <= hi) ? r : lo;
    }
    return v;
}

void Slider::Set(float v, bool notify) {
    // Read through the clamp, so merely bringing an out-of-range stored value into range raises no
    // event.
    float before = Value();
    _value = ClampValue(v);
    UpdateVisuals();
    if (notify && _value != before) {
        float value = _value;
        onValueChanged.Invoke(value);
    }
}

// The caller must read the old value before changing the range, because reading clamps with the
// current one: 8 in 0..10 with the maximum cut to 5 goes from 8 to 5 and notifies.
void Slider::Reclamp(float before) {
    _value = ClampValue(_value);
    UpdateVisuals();
    if (_value != before) {
        float value = _value;
        onValueChanged.Invoke(value);
    }
}

void Slider::SetMinValue(float v) {
    float before = Value();
    _minValue = v;
    Reclamp(before);
}

void Slider::SetMaxValue(float v) {
    float before = Value();
    _maxValue = v;
    Reclamp(before);
}

void Slider::SetWholeNumbers(bool on) {
    float before = Value();
    _wholeNumbers = on;
    Reclamp(before);
}

float Slider::NormalizedValue() const {
    if (_maxValue == _minValue) return 0;
    // Also works with the bounds swapped: from 10 to 0, a value of 2.5 gives 0.75.
    return std::clamp((Value() - _minValue) / (_maxValue - _minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float n) {
    if (std::isnan(n)) n = 0;
    n = std::clamp(n, 0.0f, 1.0f);
    SetValue(_minValue + (_maxValue - _minValue) * n);
}

void Slider::UpdateVisuals() {
    float n = NormalizedValue();
    int axis = Axis();
    auto set = [axis](Vector2 v, float x) {
        (axis == 0 ? v.x : v.y) = x;
        return v;
    };
    if (auto* fill = fillRect.Get()) {
        // A reversed fill grows from the far end: at 0.25 it spans 0.75 to 1.
        fill->SetAnchorMin(set(fill->AnchorMin(), Reversed() ? 1 - n : 0));
        fill->SetAnchorMax(set(fill->AnchorMax(), Reversed() ? 1 : n));
    }
    if (auto* handle = handleRect.Get()) {
        float at = Reversed() ? 1 - n : n;
        handle->SetAnchorMin(set(handle->AnchorMin(), at));
        handle->SetAnchorMax(set(handle->AnchorMax(), at));
    }
}

void Slider::UpdateFromPointer(const PointerEventData& e) {
    // Along the area the handle (or else the fill) moves in; the slider's own rectangle without.
    RectTransform* area = nullptr;
    for (auto* r : {handleRect.Get(), fillRect.Get()})
        if (!area && r) area = dynamic_cast<RectTransform*>(r->Parent());
    if (!area) area = dynamic_cast<RectTransform*>(GetTransform());
    Vector2 local;
    if (!area || !area->ScreenPointToLocal(e.position, local)) return;
    Rect r = area->LocalRect();
    float length = Axis() == 0 ? r.width : r.height;
    if (length <= 0) return;
    float n = Axis() == 0 ? (local.x - r.x) / length : (local.y - r.y) / length;
    SetNormalizedValue(Reversed() ? 1 - n : n);
}

void Slider::OnPointerDown(PointerEventData& e) {
    if (e.button != PointerButton::Left || !IsUsable()) return;
    // The base press changes the selection, whose handlers may destroy this slider.
    Ref<Slider> self(this);
    Selectable::OnPointerDown(e);
    if (self) UpdateFromPointer(e);
}

void Slider::OnDrag(PointerEventData& e) {
    if (e.button != PointerButton::Left || !IsUsable()) return;
    UpdateFromPointer(e);
}

}  // namespace tw
