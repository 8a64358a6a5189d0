// The UI kinds: Engine.RectTransform and Engine.UI.*. Control events are bound from scripts
// through the framework's event helpers, so they are not exposed here.
#include <string>
#include <vector>

#include "engine/lua/EngineValues.h"
#include "engine/lua/LuaBinder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LuaUi.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

namespace tw {

namespace {

void RegisterRect(LuaBinder& bind) {
    bind.Class<RectTransform, Transform>("Engine.RectTransform")
        .Property("anchoredPosition", &RectTransform::AnchoredPosition, &RectTransform::SetAnchoredPosition)
        .Property("sizeDelta", &RectTransform::SizeDelta, &RectTransform::SetSizeDelta)
        .Property("anchorMin", &RectTransform::AnchorMin, &RectTransform::SetAnchorMin)
        .Property("anchorMax", &RectTransform::AnchorMax, &RectTransform::SetAnchorMax)
        .Property("pivot", &RectTransform::Pivot, &RectTransform::SetPivot)
        .Property("offsetMin", &RectTransform::OffsetMin, &RectTransform::SetOffsetMin)
        .Property("offsetMax", &RectTransform::OffsetMax, &RectTransform::SetOffsetMax)
        .Property("rect", &RectTransform::LocalRect)
        // Bounds on the screen in pixels, origin bottom-left (screen-space canvases): where
        // simulated input should press to hit the object.
        .Property("screenRect", &RectTransform::WorldRect);
}

void RegisterGraphics(LuaBinder& bind) {
    bind.Class<Graphic, Behaviour>("Engine.UI.Graphic")
        .Field("color", &Graphic::color)
        .Field("raycastTarget", &Graphic::raycastTarget)
        .Property("rectTransform", &Graphic::GetRectTransform);
    bind.Class<Text, Graphic>("Engine.UI.Text")
        .Field("text", &Text::text)
        .Field("fontSize", &Text::fontSize)
        .Field("richText", &Text::richText)
        .Field("lineSpacing", &Text::lineSpacing)
        .Field("resizeTextForBestFit", &Text::resizeTextForBestFit)
        .Field("resizeTextMinSize", &Text::resizeTextMinSize)
        .Field("resizeTextMaxSize", &Text::resizeTextMaxSize);
    bind.Class<Image, Graphic>("Engine.UI.Image")
        .Field("sprite", &Image::sprite)
        .Property("fillAmount", &Image::FillAmount, &Image::SetFillAmount)
        .Field("fillClockwise", &Image::fillClockwise)
        .Field("preserveAspect", &Image::preserveAspect)
        .Method("SetNativeSize", &Image::SetNativeSize);
    bind.Class<RawImage, Graphic>("Engine.UI.RawImage")
        .Field("texture", &RawImage::texture)
        .Field("uvRect", &RawImage::uvRect)
        .Method("SetNativeSize", &RawImage::SetNativeSize);
    bind.Class<CanvasGroup, Behaviour>("Engine.UI.CanvasGroup")
        .Field("alpha", &CanvasGroup::alpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
    bind.Class<Canvas, Behaviour>("Engine.UI.Canvas")
        .Field("sortingOrder", &Canvas::sortingOrder)
        .Field("overrideSorting", &Canvas::overrideSorting);
}

void RegisterControls(LuaBinder& bind) {
    bind.Class<Selectable, Behaviour>("Engine.UI.Selectable")
        .Property("interactable", &Selectable::Interactable, &Selectable::SetInteractable)
        .Method("IsInteractable", &Selectable::IsInteractable)
        .Field("targetGraphic", &Selectable::targetGraphic);
    bind.Class<Button, Selectable>("Engine.UI.Button").Method("Click", &Button::Click);
    bind.Class<Toggle, Selectable>("Engine.UI.Toggle")
        .Property("isOn", &Toggle::IsOn, &Toggle::SetIsOn)
        .Method("SetIsOnWithoutNotify", &Toggle::SetIsOnWithoutNotify)
        .Property("group", &Toggle::Group, &Toggle::SetGroup);
    bind.Class<ToggleGroup, Behaviour>("Engine.UI.ToggleGroup")
        .Field("allowSwitchOff", &ToggleGroup::allowSwitchOff)
        .Method("AnyTogglesOn", &ToggleGroup::AnyTogglesOn)
        .Method("ActiveToggles", &ToggleGroup::ActiveToggles)
        .Method("SetAllTogglesOff", [](ToggleGroup& g) { g.SetAllTogglesOff(true); });
    bind.Class<Slider, Selectable>("Engine.UI.Slider")
        .Property("minValue", &Slider::MinValue, &Slider::SetMinValue)
        .Property("maxValue", &Slider::MaxValue, &Slider::SetMaxValue)
        .Property("wholeNumbers", &Slider::WholeNumbers, &Slider::SetWholeNumbers)
        .Property("value", &Slider::Value, &Slider::SetValue)
        .Property("normalizedValue", &Slider::NormalizedValue, &Slider::SetNormalizedValue)
        .Method("SetValueWithoutNotify", &Slider::SetValueWithoutNotify);
    bind.Class<InputField, Selectable>("Engine.UI.InputField")
        .Property("text", &InputField::GetText, &InputField::SetText)
        .Method("SetTextWithoutNotify", &InputField::SetTextWithoutNotify)
        .Field("characterLimit", &InputField::characterLimit)
        .Field("readOnly", &InputField::readOnly)
        .Field("textComponent", &InputField::textComponent)
        .Property("isFocused", &InputField::IsFocused)
        .Property("caretPosition", &InputField::CaretPosition, &InputField::SetCaretPosition)
        .Method("ActivateInputField", &InputField::ActivateInputField)
        .Method("DeactivateInputField", &InputField::DeactivateInputField)
        // Types as the player would (each character through the validation hook).
        .Method("Type", &InputField::Type)
        .Method("Backspace", &InputField::Backspace)
        .Method("EndEdit", &InputField::EndEdit);
    bind.Class<Dropdown, Selectable>("Engine.UI.Dropdown")
        .Property("value", &Dropdown::Value, &Dropdown::SetValue)
        .Method("SetValueWithoutNotify", &Dropdown::SetValueWithoutNotify)
        // The options' texts.
        .Property("options",
                  [](const Dropdown& d) {
                      std::vector<std::string> texts;
                      for (auto& o : d.options) texts.push_back(o.text);
                      return texts;
                  })
        .Method("AddOptions", [](Dropdown& d, const std::vector<std::string>& texts) { d.AddOptions(texts); })
        .Method("ClearOptions", &Dropdown::ClearOptions)
        .Method("RefreshShownValue", &Dropdown::RefreshShownValue)
        .Field("captionText", &Dropdown::captionText);
    bind.Class<ScrollRect, Behaviour>("Engine.UI.ScrollRect")
        .Field("content", &ScrollRect::content)
        .Field("viewport", &ScrollRect::viewport)
        .Field("horizontal", &ScrollRect::horizontal)
        .Field("vertical", &ScrollRect::vertical)
        .Property("normalizedPosition", &ScrollRect::NormalizedPosition, &ScrollRect::SetNormalizedPosition)
        .Property("horizontalNormalizedPosition", &ScrollRect::HorizontalNormalizedPosition,
                  &ScrollRect::SetHorizontalNormalizedPosition)
        .Property("verticalNormalizedPosition", &ScrollRect::VerticalNormalizedPosition,
                  &ScrollRect::SetVerticalNormalizedPosition)
        .Field("inertia", &ScrollRect::inertia)
        .Field("elasticity", &ScrollRect::elasticity)
        .Field("decelerationRate", &ScrollRect::decelerationRate)
        .Field("scrollSensitivity", &ScrollRect::scrollSensitivity)
        .Property("velocity", &ScrollRect::Velocity, &ScrollRect::SetVelocity)
        .Method("StopMovement", &ScrollRect::StopMovement);
}

}  // namespace

void BindUiScripts(LuaBinder& bind) {
    RegisterRect(bind);
    RegisterGraphics(bind);
    RegisterControls(bind);
}

}  // namespace tw
