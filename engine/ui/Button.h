#pragma once
// Button: raises onClick when clicked with the pointer, submitted while selected, or by Click().
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace tw {

class Button : public Selectable, public PointerClickHandler, public SubmitHandler {
public:
    static constexpr const char* kTypeName = "Button";
    std::string TypeName() const override { return kTypeName; }

    UiEvent<> onClick;

    // Clicks the button as the player would: nothing when it isn't usable.
    void Click();

    void OnPointerClick(PointerEventData& e) override;
    void OnSubmit(BaseEventData& e) override;

    static void Reflect(TypeBuilder<Button>& t) {
        t.Field("onClick", &Button::onClick).Operation("Click", &Button::Click);
    }
};

}  // namespace tw
