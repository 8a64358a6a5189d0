#pragma once
// Selectable: the base of the controls a player uses (button, toggle, slider, input field,
// drop-down list). It has the interactable flag, follows the pointer (inside, pressed) and the
// selection, and reports the resulting visual state. A control is usable when it is enabled, its
// object active, its own flag set and every canvas group above it allows interaction.
#include <span>

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"

namespace tw {

enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

class Selectable : public Behaviour,
                   public PointerDownHandler,
                   public PointerUpHandler,
                   public PointerEnterHandler,
                   public PointerExitHandler,
                   public SelectHandler,
                   public DeselectHandler {
public:
    static constexpr const char* kTypeName = "Selectable";
    std::string TypeName() const override { return kTypeName; }

    // The graphic that shows the state (a renderer may tint it).
    Ref<Graphic> targetGraphic;

    bool Interactable() const { return _interactable; }
    void SetInteractable(bool on);
    // The own flag and the canvas groups above.
    bool IsInteractable() const;
    // Enabled, active, interactable: pointer and code operations act.
    bool IsUsable() const;
    SelectionState CurrentState() const;
    bool IsPointerInside() const { return _pointerInside; }
    bool IsPointerDown() const { return _pointerDown; }

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;
    void OnSelect(BaseEventData& e) override;
    void OnDeselect(BaseEventData& e) override;

    static void Reflect(TypeBuilder<Selectable>& t) {
        t.Field("interactable", &Selectable::_interactable)
            .Field("targetGraphic", &Selectable::targetGraphic);
    }

protected:
    void OnDisable() override;

private:
    bool _interactable = true;
    bool _pointerInside = false;
    bool _pointerDown = false;
    bool _selected = false;
};

}  // namespace tw
