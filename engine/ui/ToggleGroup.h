#pragma once
// ToggleGroup: keeps at most one of its toggles on (exactly one unless allowSwitchOff). Toggles
// join the group they name while they are enabled on an active object.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"

namespace tw {

class Toggle;

class ToggleGroup : public Behaviour {
public:
    static constexpr const char* kTypeName = "ToggleGroup";
    std::string TypeName() const override { return kTypeName; }

    bool allowSwitchOff = false;

    // Members that take part (enabled, active), in joining order.
    std::vector<Toggle*> Toggles() const;
    std::vector<Toggle*> ActiveToggles() const;
    bool AnyTogglesOn() const;
    // Turns every member off (even without allowSwitchOff).
    void SetAllTogglesOff(bool notify = true);
    // Turns every member but `toggle` off.
    void NotifyToggleOn(Toggle* toggle, bool notify = true);
    // Leaves one member on when switching off isn't allowed: the first one that is on, or the
    // first member when none is.
    void EnsureValidState();

    static void Reflect(TypeBuilder<ToggleGroup>& t) {
        t.Field("allowSwitchOff", &ToggleGroup::allowSwitchOff);
    }

protected:
    void OnStart() override { EnsureValidState(); }

private:
    friend class Toggle;
    void Register(Toggle* toggle);
    void Unregister(Toggle* toggle);
    std::vector<Ref<Toggle>> _toggles;
};

}  // namespace tw
