#pragma once
// Toggle: an on/off control. In a toggle group, turning one on turns the others off; unless the
// group allows switching off, the last one on can't be turned off. A check-mark graphic, when
// set, is shown while the toggle is on.
#include "engine/ui/Selectable.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiEvent.h"

namespace tw {

class Toggle : public Selectable, public PointerClickHandler, public SubmitHandler {
public:
    static constexpr const char* kTypeName = "Toggle";
    std::string TypeName() const override { return kTypeName; }

    Ref<Graphic> graphic;
    UiEvent<bool> onValueChanged;

    bool IsOn() const { return _isOn; }
    // Raises onValueChanged when the value changes.
    void SetIsOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }
    ToggleGroup* Group() const { return _group.Get(); }
    void SetGroup(ToggleGroup* group);

    void OnPointerClick(PointerEventData& e) override;
    void OnSubmit(BaseEventData& e) override;

    static void Reflect(TypeBuilder<Toggle>& t) {
        t.Field("isOn", &Toggle::_isOn)
            .Field("group", &Toggle::_group)
            .Field("graphic", &Toggle::graphic)
            .Field("onValueChanged", &Toggle::onValueChanged);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    // The group when it takes part: alive, enabled, on an active object, and this toggle active.
    ToggleGroup* ActiveGroup() const;
    void ShowGraphic();

    bool _isOn = false;
    Ref<ToggleGroup> _group;
    Ref<ToggleGroup> _registeredWith;
};

}  // namespace tw
