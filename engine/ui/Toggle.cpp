/*
 * Holds the on/off state and settles each change with the toggle's group before showing the
 * graphic and raising the event. Clicks and submits flip the state through that same path.
 * Enabling joins the group and disabling leaves it, while the group reference itself is kept for
 * the next enable.
 */
#include "engine/ui/Toggle.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/ToggleGroup.h"

namespace tw {

ToggleGroup* Toggle::ActiveGroup() const {
    ToggleGroup* g = _group.Get();
    if (!g || !g->IsEnabled() || !g->Owner() || !g->Owner()->ActiveInHierarchy()) return nullptr;
    if (!IsEnabled() || !Owner() || !Owner()->ActiveInHierarchy()) return nullptr;
    return g;
}

void Toggle::Set(bool on, bool notify) {
    if (_isOn == on) return;
    Ref<Toggle> self(this);
    bool before = _isOn;
    _isOn = on;
    if (ToggleGroup* g = ActiveGroup()) {
        // This toggle already counts as off here, so if no other is on and the group forbids that,
        // it goes back on; the value then equals the old one and no event is raised.
        if (_isOn || (!g->AnyTogglesOn() && !g->allowSwitchOff)) {
            _isOn = true;
            g->NotifyToggleOn(this, notify);
        }
    }
    // Listeners of the toggles just switched off may have destroyed this one.
    if (!self) return;
    ShowGraphic();
    if (notify && _isOn != before) {
        bool value = _isOn;
        onValueChanged.Invoke(value);
    }
}

void Toggle::SetGroup(ToggleGroup* group) {
    // Leaves the group actually joined, which can differ from the one now referenced.
    if (auto* old = _registeredWith.Get()) old->Unregister(this);
    _registeredWith.Reset();
    _group = Ref<ToggleGroup>(group);
    if (group && IsEnabled() && Owner() && Owner()->ActiveInHierarchy()) {
        group->Register(this);
        _registeredWith = _group;
        if (_isOn && ActiveGroup()) group->NotifyToggleOn(this);
    }
}

void Toggle::ShowGraphic() {
    if (auto* g = graphic.Get()) g->SetShownAlpha(_isOn ? 1.0f : 0.0f);
}

void Toggle::OnEnable() {
    SetGroup(_group.Get());
    ShowGraphic();
}

void Toggle::OnDisable() {
    Selectable::OnDisable();
    if (auto* g = _registeredWith.Get()) g->Unregister(this);
    _registeredWith.Reset();
}

void Toggle::OnDestroy() {
    if (auto* g = _registeredWith.Get()) g->Unregister(this);
    _registeredWith.Reset();
}

void Toggle::OnPointerClick(PointerEventData& e) {
    if (e.button != PointerButton::Left || !IsUsable()) return;
    SetIsOn(!_isOn);
}

void Toggle::OnSubmit(BaseEventData&) {
    if (IsUsable()) SetIsOn(!_isOn);
}

}  // namespace tw
