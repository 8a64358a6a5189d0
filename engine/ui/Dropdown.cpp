/*
 * Keeps the chosen index of an option list and copies the chosen option's text and image into the
 * caption, refreshing it after each change made through these methods.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

namespace tw {

// Clamps on reading, because options is public and can shrink without _value changing: with 3
// options left, a stored 5 reads as 2.
int Dropdown::Value() const {
    if (options.empty()) return 0;
    return std::clamp(_value, 0, static_cast<int>(options.size()) - 1);
}

void Dropdown::Set(int index, bool notify) {
    if (options.empty()) return;
    // Comparing with the clamped value means that merely correcting a stale index raises no event.
    int before = Value();
    _value = std::clamp(index, 0, static_cast<int>(options.size()) - 1);
    RefreshShownValue();
    if (notify && _value != before) {
        int value = _value;
        onValueChanged.Invoke(value);
    }
}

void Dropdown::RefreshShownValue() {
    const DropdownOption* shown = options.empty() ? nullptr : &options[Value()];
    if (auto* caption = captionText.Get()) caption->text = shown ? shown->text : std::string();
    if (auto* image = captionImage.Get()) {
        image->sprite = shown ? shown->image : Ref<Sprite>();
        image->SetEnabled(image->sprite.Get() != nullptr);
    }
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (auto& t : texts) options.push_back(DropdownOption{t, {}});
    RefreshShownValue();
}

void Dropdown::AddOptionEntries(const std::vector<DropdownOption>& more) {
    options.insert(options.end(), more.begin(), more.end());
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    options.clear();
    _value = 0;
    RefreshShownValue();
}

}  // namespace tw
