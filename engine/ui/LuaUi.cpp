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

// Settable properties are bound to the getter and setter pair, so a script's write runs the same
// code as a write from C++. rect and screenRect are given a getter alone: a script moves or
// resizes the rectangle through the other properties.
void RegisterRect(LuaBinder& bind) {
    // The size entries describe one rectangle in different terms. With anchors 200 pixels apart, a
    // sizeDelta of -20 makes it 180 wide; so do an offsetMin of 10 and an offsetMax of -10,
    // measured from the two anchors.
    bind.Class<RectTransform, Transform>(
            "Engine.RectTransform",
            "The rectangle of a UI object: anchors, pivot, size and position within its parent's rectangle")
        .Property("anchoredPosition", &RectTransform::AnchoredPosition, &RectTransform::SetAnchoredPosition,
                  "The pivot's position relative to the anchors' reference point")
        .Property("sizeDelta", &RectTransform::SizeDelta, &RectTransform::SetSizeDelta,
                  "The size beyond the anchors' span (the size itself when the anchors meet)")
        .Property("anchorMin", &RectTransform::AnchorMin, &RectTransform::SetAnchorMin,
                  "Lower-left anchor as a share of the parent's rectangle")
        .Property("anchorMax", &RectTransform::AnchorMax, &RectTransform::SetAnchorMax,
                  "Upper-right anchor as a share of the parent's rectangle")
        .Property("pivot", &RectTransform::Pivot, &RectTransform::SetPivot,
                  "The point it is placed and scaled around, as a share of its own size")
        .Property("offsetMin", &RectTransform::OffsetMin, &RectTransform::SetOffsetMin,
                  "Lower-left corner relative to the lower-left anchor")
        .Property("offsetMax", &RectTransform::OffsetMax, &RectTransform::SetOffsetMax,
                  "Upper-right corner relative to the upper-right anchor")
        .Property("rect", &RectTransform::LocalRect, "Its rectangle in its own space (origin at the pivot)")
        // Bounds on the screen in pixels, origin bottom-left (screen-space canvases): where
        // simulated input should press to hit the object.
        .Property("screenRect", &RectTransform::WorldRect,
                  "Its bounds on the screen in pixels, origin bottom-left: where simulated input should "
                  "press to hit it");
}

// Text, Image and RawImage name Graphic as their base, so colour, raycast switch and rectangle are
// listed once, on Graphic. CanvasGroup and Canvas draw nothing themselves here and derive from
// Behaviour.
void RegisterGraphics(LuaBinder& bind) {
    // Field takes a data member and Property takes accessor functions. A member that needs code to
    // run on a write has to be bound as a Property, or the script would bypass its setter.
    bind.Class<Graphic, Behaviour>(
            "Engine.UI.Graphic", "A UI element that draws: its colour and whether it catches pointer events")
        .Field("color", &Graphic::color, "The tint it draws with")
        .Field("raycastTarget", &Graphic::raycastTarget, "Whether it catches pointer events")
        .Property("rectTransform", &Graphic::GetRectTransform, "Its rectangle");
    // These are all plain members, so a write stores the value and runs no setter.
    // InputField::UpdateLabel changes its label's text through the same member.
    bind.Class<Text, Graphic>("Engine.UI.Text", "A UI text")
        .Field("text", &Text::text, "The text shown")
        .Field("fontSize", &Text::fontSize, "The size in points")
        .Field("richText", &Text::richText, "Whether colour, size and bold tags are read")
        .Field("lineSpacing", &Text::lineSpacing, "Line height as a multiple of the font's")
        .Field("resizeTextForBestFit", &Text::resizeTextForBestFit,
               "Whether the size shrinks or grows within min..max so the whole text fits its rectangle")
        .Field("resizeTextMinSize", &Text::resizeTextMinSize, "The smallest size best fit may choose")
        .Field("resizeTextMaxSize", &Text::resizeTextMaxSize, "The largest size best fit may choose");
    // fillAmount goes through its accessors, unlike the members around it. The entries tune a fill
    // by amount and direction, but none of them chooses the kind of fill.
    bind.Class<Image, Graphic>("Engine.UI.Image", "A UI image showing a sprite, optionally filled")
        .Field("sprite", &Image::sprite, "The sprite shown")
        .Property("fillAmount", &Image::FillAmount, &Image::SetFillAmount,
                  "How much of a filled image shows, from 0 to 1")
        .Field("fillClockwise", &Image::fillClockwise, "Whether a radial fill runs clockwise")
        .Field("preserveAspect", &Image::preserveAspect,
               "Whether the sprite keeps its proportions inside the rectangle")
        .Method("SetNativeSize", &Image::SetNativeSize, "Sizes the rectangle to the sprite's pixel size");
    // uvRect is in shares of the texture, not pixels: a rectangle starting at 0.5 across with
    // width 0.5 shows the right half, whatever the texture's size.
    bind.Class<RawImage, Graphic>("Engine.UI.RawImage",
                                  "A UI image showing a whole texture (a render texture too)")
        .Field("texture", &RawImage::texture, "The texture shown")
        .Field("uvRect", &RawImage::uvRect, "The part of the texture shown, in 0..1 texture coordinates")
        .Method("SetNativeSize", &RawImage::SetNativeSize, "Sizes the rectangle to the texture's pixel size");
    // Opacity multiplies down the tree: a group at 0.5 inside another at 0.5 leaves its graphics
    // at 0.25, while ignoreParentGroups on the inner one leaves them at 0.5.
    bind.Class<CanvasGroup, Behaviour>("Engine.UI.CanvasGroup",
                                       "Alpha and input switches for a whole UI subtree")
        .Field("alpha", &CanvasGroup::alpha, "Opacity multiplied into every graphic below, from 0 to 1")
        .Field("interactable", &CanvasGroup::interactable, "Whether the controls below accept input")
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts,
               "Whether the graphics below catch pointer events")
        .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups,
               "Whether the groups above are ignored");
    // To lift a nested canvas by its own order a script sets both values, since its sortingOrder
    // is used when overrideSorting is on.
    bind.Class<Canvas, Behaviour>(
            "Engine.UI.Canvas",
            "The root of a UI tree that draws; its sorting order places it among other canvases")
        .Field("sortingOrder", &Canvas::sortingOrder, "Draw order among canvases: higher draws on top")
        .Field("overrideSorting", &Canvas::overrideSorting,
               "Whether a nested canvas uses its own sorting order");
}

// Button, Toggle, Slider, InputField and Dropdown build on Selectable, which is registered first.
// ToggleGroup and ScrollRect derive from Behaviour, so they have no interactable or targetGraphic.
// For toggle, slider, text field and dropdown, writing the main property notifies listeners, and a
// WithoutNotify method beside it sets the same value quietly.
void RegisterControls(LuaBinder& bind) {
    // interactable is the control's own switch, while IsInteractable also counts the canvas
    // groups. For a control switched on directly under a CanvasGroup that is switched off, the
    // property reads true and the method returns false.
    bind.Class<Selectable, Behaviour>(
            "Engine.UI.Selectable",
            "The base of UI controls: whether they take input, and the graphic they tint")
        .Property("interactable", &Selectable::Interactable, &Selectable::SetInteractable,
                  "Whether it takes input")
        .Method("IsInteractable", &Selectable::IsInteractable,
                "True when it and its canvas groups take input")
        .Field("targetGraphic", &Selectable::targetGraphic, "The graphic tinted by its state");
    // Click runs the listeners without a pointer event, so a script needn't work out where on the
    // screen the button lies.
    bind.Class<Button, Selectable>("Engine.UI.Button", "A button")
        .Method("Click", &Button::Click, "Clicks it as the player would (its click listeners run)");
    // Use SetIsOnWithoutNotify to show a stored state, as writing isOn runs the listeners as well.
    // group is bound through SetGroup and not as a plain member, so joining or leaving a group
    // goes through the toggle's own code.
    bind.Class<Toggle, Selectable>("Engine.UI.Toggle", "An on/off switch, optionally one of a group")
        .Property("isOn", &Toggle::IsOn, &Toggle::SetIsOn,
                  "Whether it is on; setting it notifies its listeners")
        .Method("SetIsOnWithoutNotify", &Toggle::SetIsOnWithoutNotify,
                {"Sets isOn without notifying the listeners", {"value"}})
        .Property("group", &Toggle::Group, &Toggle::SetGroup, "The toggle group it belongs to, or nil");
    // The lambda fixes the argument of SetAllTogglesOff at true, so scripts call it without
    // parameters and the toggles' listeners are notified.
    bind.Class<ToggleGroup, Behaviour>("Engine.UI.ToggleGroup", "Keeps at most one of its toggles on")
        .Field("allowSwitchOff", &ToggleGroup::allowSwitchOff, "Whether all its toggles may be off")
        .Method("AnyTogglesOn", &ToggleGroup::AnyTogglesOn, "True when one of its toggles is on")
        .Method("ActiveToggles", &ToggleGroup::ActiveToggles, "Its toggles that are on")
        .Method(
            "SetAllTogglesOff", [](ToggleGroup& g) { g.SetAllTogglesOff(true); },
            "Switches every toggle off, notifying their listeners");
    // normalizedValue is another view of value: in a range from 10 to 30, a value of 15 reads as
    // 0.25. Changing minValue or maxValue therefore changes what the same share stands for.
    bind.Class<Slider, Selectable>("Engine.UI.Slider", "A slider between a minimum and a maximum")
        .Property("minValue", &Slider::MinValue, &Slider::SetMinValue, "The lowest value")
        .Property("maxValue", &Slider::MaxValue, &Slider::SetMaxValue, "The highest value")
        .Property("wholeNumbers", &Slider::WholeNumbers, &Slider::SetWholeNumbers,
                  "Whether values are rounded to whole numbers")
        .Property("value", &Slider::Value, &Slider::SetValue, "The value; setting it notifies the listeners")
        .Property("normalizedValue", &Slider::NormalizedValue, &Slider::SetNormalizedValue,
                  "The value as a share of the range, from 0 to 1")
        .Method("SetValueWithoutNotify", &Slider::SetValueWithoutNotify,
                {"Sets the value without notifying the listeners", {"value"}});
    // Writing text goes through SetText, which applies the line type and the limit but not the
    // validation hook; Type does run the hook. readOnly stops Type and Backspace, not a write to
    // text. characterLimit is a plain member, so lowering it leaves the present text uncut until
    // text is next set. caretPosition is clamped: with "abc", writing 10 reads back as 3.
    bind.Class<InputField, Selectable>("Engine.UI.InputField", "A one-line text input")
        .Property("text", &InputField::GetText, &InputField::SetText,
                  "The text typed; setting it notifies the change listeners")
        .Method("SetTextWithoutNotify", &InputField::SetTextWithoutNotify,
                {"Sets the text without notifying the listeners", {"text"}})
        .Field("characterLimit", &InputField::characterLimit, "The most characters it takes; 0 for no limit")
        .Field("readOnly", &InputField::readOnly, "Whether typing is refused")
        .Field("textComponent", &InputField::textComponent, "The text element that shows the text")
        .Property("isFocused", &InputField::IsFocused, "Whether it has the keyboard focus")
        .Property("caretPosition", &InputField::CaretPosition, &InputField::SetCaretPosition,
                  "The caret's place, in characters")
        .Method("ActivateInputField", &InputField::ActivateInputField, "Gives it the keyboard focus")
        .Method("DeactivateInputField", &InputField::DeactivateInputField, "Takes the keyboard focus away")
        // Types as the player would (each character through the validation hook).
        .Method("Type", &InputField::Type,
                {"Types the text as the player would (each character through the validation listeners)",
                 {"text"}})
        .Method("Backspace", &InputField::Backspace, "Deletes the character before the caret")
        .Method("EndEdit", &InputField::EndEdit,
                "Ends editing as the player would (the end-edit listeners run)");
    // options has a getter alone, so scripts change the list through AddOptions and ClearOptions.
    // The lambda around AddOptions settles its parameter as a list of strings.
    bind.Class<Dropdown, Selectable>("Engine.UI.Dropdown", "A drop-down list of text options")
        .Property("value", &Dropdown::Value, &Dropdown::SetValue,
                  "The chosen option's index from 0; setting it notifies the listeners")
        .Method("SetValueWithoutNotify", &Dropdown::SetValueWithoutNotify,
                {"Chooses the option without notifying the listeners", {"value"}})
        // The options' texts.
        .Property(
            "options",
            [](const Dropdown& d) {
                // Builds a new list on each read, in option order, so changing the returned list
                // doesn't change the dropdown. A script that needs several texts does better to
                // read it once.
                std::vector<std::string> texts;
                for (auto& o : d.options) texts.push_back(o.text);
                return texts;
            },
            "The options' texts")
        .Method("AddOptions", [](Dropdown& d, const std::vector<std::string>& texts) { d.AddOptions(texts); },
                {"Appends options with these texts", {"texts"}})
        .Method("ClearOptions", &Dropdown::ClearOptions, "Removes every option")
        .Method("RefreshShownValue", &Dropdown::RefreshShownValue,
                "Shows the chosen option's text in the caption")
        .Field("captionText", &Dropdown::captionText, "The text element that shows the chosen option");
    // The two single-axis properties let a script move one direction without giving a value for
    // the other; vertical runs upwards, so 1 shows the top. decelerationRate is the share of speed
    // kept per second: at 0.1, content moving at 500 pixels per second is down to 50 a second
    // later.
    bind.Class<ScrollRect, Behaviour>("Engine.UI.ScrollRect",
                                      "A scroll view: content moved by drags and the wheel inside a viewport")
        .Field("content", &ScrollRect::content, "The rectangle that scrolls")
        .Field("viewport", &ScrollRect::viewport, "The rectangle the content shows through")
        .Field("horizontal", &ScrollRect::horizontal, "Whether it scrolls sideways")
        .Field("vertical", &ScrollRect::vertical, "Whether it scrolls up and down")
        .Property("normalizedPosition", &ScrollRect::NormalizedPosition, &ScrollRect::SetNormalizedPosition,
                  "The scroll position as shares of the scrollable range, from 0 to 1")
        .Property("horizontalNormalizedPosition", &ScrollRect::HorizontalNormalizedPosition,
                  &ScrollRect::SetHorizontalNormalizedPosition,
                  "The sideways position, from 0 (left) to 1 (right)")
        .Property("verticalNormalizedPosition", &ScrollRect::VerticalNormalizedPosition,
                  &ScrollRect::SetVerticalNormalizedPosition,
                  "The vertical position, from 0 (bottom) to 1 (top)")
        .Field("inertia", &ScrollRect::inertia, "Whether the content goes on moving after a drag")
        .Field("elasticity", &ScrollRect::elasticity,
               "Seconds an elastic view takes to spring back past an edge")
        .Field("decelerationRate", &ScrollRect::decelerationRate,
               "How much of its speed the moving content keeps per second")
        .Field("scrollSensitivity", &ScrollRect::scrollSensitivity, "How far one wheel step scrolls")
        .Property("velocity", &ScrollRect::Velocity, &ScrollRect::SetVelocity,
                  "The content's speed in pixels per second")
        .Method("StopMovement", &ScrollRect::StopMovement, "Stops the content's movement");
}

}  // namespace

// The entry point for the whole set. The order follows what the entries refer to: the rectangle
// comes first, as Graphic and ScrollRect hand out rectangles, then the graphics, which controls
// use for targetGraphic, textComponent and captionText. A new kind belongs after its base and the
// kinds its entries name.
void BindUiScripts(LuaBinder& bind) {
    RegisterRect(bind);
    RegisterGraphics(bind);
    RegisterControls(bind);
}

}  // namespace tw
