/*
 * Pointer and selection events set three flags here, and the visual state is worked out from them
 * on each query rather than stored, so a change in a canvas group above shows at once. Disabling
 * the control clears all three flags.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"

namespace tw {

void Selectable::SetInteractable(bool on) {
    _interactable = on;
    if (!on) _pointerDown = false;
}

bool Selectable::IsInteractable() const {
    return _interactable && CanvasGroup::AllowsInteraction(Owner());
}

bool Selectable::IsUsable() const {
    return IsAlive() && IsEnabled() && Owner() && Owner()->ActiveInHierarchy() && IsInteractable();
}

// The order is the priority: a selected control with the pointer over it reads Selected, not
// Highlighted, and a blocked one reads Disabled even while pressed.
SelectionState Selectable::CurrentState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (_pointerDown) return SelectionState::Pressed;
    if (_selected) return SelectionState::Selected;
    if (_pointerInside) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::OnPointerDown(PointerEventData& e) {
    if (e.button != PointerButton::Left || !IsUsable()) return;
    // Selecting can run handlers that destroy this control, so the flag is written only if the
    // reference still holds.
    Ref<Selectable> self(this);
    if (e.eventSystem) e.eventSystem->SetSelectedObject(Owner());
    if (self) _pointerDown = true;
}

void Selectable::OnPointerUp(PointerEventData& e) {
    if (e.button == PointerButton::Left) _pointerDown = false;
}

void Selectable::OnPointerEnter(PointerEventData&) {
    _pointerInside = true;
}
void Selectable::OnPointerExit(PointerEventData&) {
    _pointerInside = false;
}
void Selectable::OnSelect(BaseEventData&) {
    _selected = true;
}
void Selectable::OnDeselect(BaseEventData&) {
    _selected = false;
}

void Selectable::OnDisable() {
    _pointerInside = _pointerDown = _selected = false;
}

}  // namespace tw
