#pragma once
// Dropdown: a choice among a list of options, each a text and an optional image. The value is
// the index of the chosen option (always a valid index while there are options); the caption
// label and image show it. Choosing another option raises onValueChanged. The pop-up list is
// left to the renderer: Select(index) is what a click on one of its rows does.
#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvent.h"

namespace tw {

struct DropdownOption {
    std::string text;
    Ref<Sprite> image;
    static void Reflect(FieldListBuilder<DropdownOption>& b) {
        b.Field("text", &DropdownOption::text).Field("image", &DropdownOption::image);
    }
};

class Dropdown : public Selectable {
public:
    static constexpr const char* kTypeName = "Dropdown";
    std::string TypeName() const override { return kTypeName; }

    std::vector<DropdownOption> options;
    Ref<Text> captionText;
    Ref<Image> captionImage;
    UiEvent<int> onValueChanged;

    int Value() const;
    // Ignored while there are no options; clamped to a valid index otherwise.
    void SetValue(int index) { Set(index, true); }
    void SetValueWithoutNotify(int index) { Set(index, false); }
    void Select(int index) { SetValue(index); }
    // Shows the chosen option in the caption.
    void RefreshShownValue();
    void AddOptions(const std::vector<std::string>& texts);
    void AddOptionEntries(const std::vector<DropdownOption>& more);
    void ClearOptions();

    static void Reflect(TypeBuilder<Dropdown>& t) {
        t.Field("options", &Dropdown::options)
            .Field("value", &Dropdown::_value)
            .Field("captionText", &Dropdown::captionText)
            .Field("captionImage", &Dropdown::captionImage)
            .Field("onValueChanged", &Dropdown::onValueChanged)
            .Operation("RefreshShownValue", &Dropdown::RefreshShownValue);
    }

protected:
    void OnEnable() override { RefreshShownValue(); }

private:
    void Set(int index, bool notify);
    int _value = 0;
};

}  // namespace tw
