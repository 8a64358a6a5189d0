/*
 * Edits a UTF-8 string by code point: an edit decodes _text, changes the list and encodes it back,
 * with _caret as an index into that list. Text set by code is cleaned as a whole by Sanitize,
 * while typed text goes character by character through the hook in Type. The label is refreshed
 * before onValueChanged is raised, so listeners find it up to date.
 */
#include "engine/ui/InputField.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/ui/Utf8.h"

namespace tw {

// Line breaks go before the limit is applied, so they use up no places: with a limit of 3, a
// single-line field keeps "a\nbcd" as "abc".
std::string InputField::Sanitize(const std::string& text) const {
    auto cps = utf8::Decode(text);
    if (lineType == InputLineType::SingleLine)
        std::erase_if(cps, [](char32_t c) { return c == U'\n' || c == U'\r'; });
    if (characterLimit > 0 && cps.size() > static_cast<size_t>(characterLimit)) cps.resize(characterLimit);
    return utf8::Encode(cps);
}

bool InputField::Apply(const std::string& text, bool notify) {
    std::string clean = Sanitize(text);
    // Compares the cleaned text, so input that differs just by what Sanitize drops raises nothing.
    if (clean == _text) return false;
    _text = std::move(clean);
    // A shorter text could leave the caret past its end.
    _caret = std::clamp(_caret, 0, static_cast<int>(utf8::Length(_text)));
    UpdateLabel();
    if (notify) NotifyChanged();
    return true;
}

void InputField::SetText(const std::string& text) {
    Apply(text, true);
}

void InputField::SetTextWithoutNotify(const std::string& text) {
    Apply(text, false);
}

void InputField::NotifyChanged() {
    std::string value = _text;  // listeners may free this field
    onValueChanged.Invoke(value);
}

void InputField::UpdateLabel() {
    if (auto* label = textComponent.Get()) label->text = _text;
    if (auto* p = placeholder.Get()) p->SetEnabled(_text.empty());
}

void InputField::ActivateInputField() {
    if (!IsUsable()) return;
    // A focused field keeps its caret, so Type can call this without jumping to the end.
    if (!_focused) _caret = static_cast<int>(utf8::Length(_text));
    _focused = true;
}

void InputField::DeactivateInputField() {
    if (_focused) EndEdit();
}

void InputField::SetCaretPosition(int position) {
    _caret = std::clamp(position, 0, static_cast<int>(utf8::Length(_text)));
}

void InputField::Type(const std::string& input) {
    if (!IsUsable() || readOnly) return;
    // Tells after each callback whether the field still exists.
    Ref<InputField> self(this);
    ActivateInputField();
    for (char32_t c : utf8::Decode(input)) {
        if (c == U'\r') c = U'\n';
        // Enter drops the rest of the input: "ab\ncd" types "ab".
        if (c == U'\n' && lineType != InputLineType::MultiLineNewline) {
            EndEdit();
            return;
        }
        auto cps = utf8::Decode(_text);
        if (characterLimit > 0 && cps.size() >= static_cast<size_t>(characterLimit)) return;
        int at = std::clamp(_caret, 0, static_cast<int>(cps.size()));
        if (onValidateInput) {
            ValidateInput hook = onValidateInput;  // the hook may replace itself
            std::string before = _text;
            c = hook(before, at, c);
            if (!self) return;
            // The hook may have changed the text, so the index is fitted to it again.
            cps = utf8::Decode(_text);
            at = std::clamp(at, 0, static_cast<int>(cps.size()));
        }
        if (c == 0 || (c == U'\n' && lineType == InputLineType::SingleLine)) continue;
        cps.insert(cps.begin() + at, c);
        _text = utf8::Encode(cps);
        _caret = at + 1;
        UpdateLabel();
        NotifyChanged();
        if (!self) return;
    }
}

void InputField::Backspace() {
    if (!IsUsable() || readOnly) return;
    auto cps = utf8::Decode(_text);
    int at = std::clamp(_caret, 0, static_cast<int>(cps.size()));
    if (at == 0) return;
    cps.erase(cps.begin() + at - 1);
    _text = utf8::Encode(cps);
    _caret = at - 1;
    UpdateLabel();
    NotifyChanged();
}

void InputField::EndEdit() {
    // Cleared before the event, so a listener calling DeactivateInputField doesn't end the edit
    // twice.
    _focused = false;
    std::string value = _text;
    onEndEdit.Invoke(value);
}

void InputField::OnPointerClick(PointerEventData& e) {
    if (e.button == PointerButton::Left) ActivateInputField();
}

void InputField::OnSubmit(BaseEventData&) {
    if (_focused)
        EndEdit();
    else
        ActivateInputField();
}

void InputField::OnDeselect(BaseEventData& e) {
    Ref<InputField> self(this);
    DeactivateInputField();
    if (self) Selectable::OnDeselect(e);
}

}  // namespace tw
