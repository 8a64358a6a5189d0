#include "engine/ui/Button.h"

namespace tw {

void Button::Click() {
    if (!IsUsable()) return;
    onClick.Invoke();  // may destroy this button: nothing of it is touched afterwards
}

void Button::OnPointerClick(PointerEventData& e) {
    if (e.button != PointerButton::Left) return;
    Click();
}

void Button::OnSubmit(BaseEventData&) {
    Click();
}

}  // namespace tw
