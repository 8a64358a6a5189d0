/*
 * Keeps at most one member on by switching off the others when a toggle reports itself on.
 * Membership is filtered on each query, so registered toggles that are inactive or now point to
 * another group don't count. Switching goes through the toggles' own setters, which call back into
 * this group.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/ui/Toggle.h"

namespace tw {

void ToggleGroup::Register(Toggle* toggle) {
    for (auto& t : _toggles)
        if (t.Get() == toggle) return;
    _toggles.emplace_back(toggle);
}

void ToggleGroup::Unregister(Toggle* toggle) {
    // Dead references are dropped along the way.
    std::erase_if(_toggles, [&](const Ref<Toggle>& t) { return !t || t.Get() == toggle; });
}

std::vector<Toggle*> ToggleGroup::Toggles() const {
    std::vector<Toggle*> out;
    for (auto& ref : _toggles)
        if (Toggle* t = ref.Get(); t && t->_group.Get() == this && t->ActiveGroup() == this) out.push_back(t);
    return out;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (auto* t : Toggles())
        if (t->IsOn()) out.push_back(t);
    return out;
}

bool ToggleGroup::AnyTogglesOn() const {
    return !ActiveToggles().empty();
}

// The given toggle must already be on, or the last of the others would refuse to go off when
// switching off is not allowed.
void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool notify) {
    // Held as references because a listener may destroy toggles during the loop.
    std::vector<Ref<Toggle>> others;
    for (auto* t : Toggles())
        if (t != toggle) others.emplace_back(t);
    for (auto& ref : others) {
        Toggle* t = ref.Get();
        if (!t || !t->IsOn()) continue;
        if (notify)
            t->SetIsOn(false);
        else
            t->SetIsOnWithoutNotify(false);
    }
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    Ref<ToggleGroup> self(this);
    bool keep = allowSwitchOff;
    // Without this, the last toggle would turn itself back on.
    allowSwitchOff = true;
    std::vector<Ref<Toggle>> members;
    for (auto* t : Toggles()) members.emplace_back(t);
    for (auto& ref : members) {
        if (Toggle* t = ref.Get()) notify ? t->SetIsOn(false) : t->SetIsOnWithoutNotify(false);
    }
    if (self) allowSwitchOff = keep;
}

void ToggleGroup::EnsureValidState() {
    auto members = Toggles();
    auto on = ActiveToggles();
    if (on.empty()) {
        if (!allowSwitchOff && !members.empty()) members.front()->SetIsOn(true);
        return;
    }
    // The earliest registered of those on stays on.
    if (on.size() > 1) NotifyToggleOn(on.front());
}

}  // namespace tw
