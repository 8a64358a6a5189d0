#pragma once
// InputField: editable text. Characters typed by the player (or by Type in tests) pass one by
// one through the validation hook, which may replace a character or refuse it (by returning 0);
// each accepted character raises onValueChanged. Ending the edit (Enter on a single-line field,
// leaving the field, or EndEdit) raises onEndEdit. Text set by code raises onValueChanged when
// it differs. Positions count characters (code points); text is UTF-8.
#include <functional>
#include <span>
#include <string>

#include "engine/ui/NamedEnum.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvent.h"

namespace tw {

enum class InputLineType { SingleLine, MultiLineSubmit, MultiLineNewline };
inline constexpr const char* kInputLineTypeNames[] = {"SingleLine", "MultiLineSubmit", "MultiLineNewline"};
constexpr std::span<const char* const> EnumNames(InputLineType) {
    return kInputLineTypeNames;
}
template <>
struct FieldCodec<InputLineType> : NamedEnumCodec<InputLineType> {};

class InputField : public Selectable, public PointerClickHandler, public SubmitHandler {
public:
    static constexpr const char* kTypeName = "InputField";
    std::string TypeName() const override { return kTypeName; }

    // (text before the insertion, insertion index, character) -> the character to insert, 0 to
    // refuse it. One hook; setting it replaces the previous one.
    using ValidateInput = std::function<char32_t(const std::string& text, int charIndex, char32_t addedChar)>;
    ValidateInput onValidateInput;
    UiEvent<const std::string&> onValueChanged;
    UiEvent<const std::string&> onEndEdit;

    // The label that shows the text and the graphic shown while it is empty.
    Ref<Text> textComponent;
    Ref<Graphic> placeholder;
    // 0: no limit.
    int characterLimit = 0;
    InputLineType lineType = InputLineType::SingleLine;
    bool readOnly = false;

    const std::string& GetText() const { return _text; }
    void SetText(const std::string& text);
    void SetTextWithoutNotify(const std::string& text);

    bool IsFocused() const { return _focused; }
    void ActivateInputField();
    // Ends the edit when the field is focused.
    void DeactivateInputField();
    int CaretPosition() const { return _caret; }
    void SetCaretPosition(int position);

    // Types characters at the caret as the player would (the field gets the focus). Nothing when
    // the field isn't usable or is read-only.
    void Type(const std::string& utf8);
    // Deletes the character before the caret.
    void Backspace();
    // Ends the edit: raises onEndEdit with the text and drops the focus.
    void EndEdit();

    void OnPointerClick(PointerEventData& e) override;
    void OnSubmit(BaseEventData& e) override;
    void OnDeselect(BaseEventData& e) override;

    static void Reflect(TypeBuilder<InputField>& t) {
        t.Field("text", &InputField::_text)
            .Field("textComponent", &InputField::textComponent)
            .Field("placeholder", &InputField::placeholder)
            .Field("characterLimit", &InputField::characterLimit)
            .Field("lineType", &InputField::lineType)
            .Field("readOnly", &InputField::readOnly)
            .Field("onValueChanged", &InputField::onValueChanged)
            .Field("onEndEdit", &InputField::onEndEdit)
            .Operation("EndEdit", &InputField::EndEdit)
            .Operation("ActivateInputField", &InputField::ActivateInputField);
    }

protected:
    void OnEnable() override { UpdateLabel(); }

private:
    // Applies the line type and the limit; returns the text as it will be kept.
    std::string Sanitize(const std::string& text) const;
    bool Apply(const std::string& text, bool notify);
    void UpdateLabel();
    void NotifyChanged();

    std::string _text;
    bool _focused = false;
    int _caret = 0;
};

}  // namespace tw
