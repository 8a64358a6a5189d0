/*
 * Ties each UI component class to the name used for it in files and to the name of its base type.
 * Bases are given as strings, so a misspelt one is not caught by the compiler. Within this list a
 * base comes before the types that name it; Transform and Behaviour are named as bases but not
 * registered here.
 */
#include "engine/ui/UiTypes.h"

#include "engine/core/Reflection.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

namespace tw {

// A new UI component needs a line here with its direct base, after that base's own line.
void RegisterUiTypes() {
    auto& r = TypeRegistry::Instance();
    r.Register<RectTransform>(RectTransform::kTypeName, "Transform");
    r.Register<Canvas>(Canvas::kTypeName, "Behaviour");
    r.Register<CanvasScaler>(CanvasScaler::kTypeName, "Behaviour");
    r.Register<CanvasGroup>(CanvasGroup::kTypeName, "Behaviour");
    r.Register<GraphicRaycaster>(GraphicRaycaster::kTypeName, "Behaviour");
    // This literal has to match the base name given for Text, Image and RawImage below.
    r.Register<Graphic>("Graphic", "Behaviour");
    r.Register<Text>(Text::kTypeName, "Graphic");
    r.Register<Image>(Image::kTypeName, "Graphic");
    r.Register<RawImage>(RawImage::kTypeName, "Graphic");
    r.Register<Mask>(Mask::kTypeName, "Behaviour");
    r.Register<RectMask2D>(RectMask2D::kTypeName, "Behaviour");
    // Button, Toggle, Slider, InputField and Dropdown take their base name from this type's
    // kTypeName, so renaming it carries over to them.
    r.Register<Selectable>(Selectable::kTypeName, "Behaviour");
    r.Register<Button>(Button::kTypeName, Selectable::kTypeName);
    r.Register<Toggle>(Toggle::kTypeName, Selectable::kTypeName);
    r.Register<ToggleGroup>(ToggleGroup::kTypeName, "Behaviour");
    r.Register<Joystick>(Joystick::kTypeName, "Behaviour");
    r.Register<Slider>(Slider::kTypeName, Selectable::kTypeName);
    r.Register<InputField>(InputField::kTypeName, Selectable::kTypeName);
    r.Register<Dropdown>(Dropdown::kTypeName, Selectable::kTypeName);
    r.Register<ScrollRect>(ScrollRect::kTypeName, "Behaviour");
    r.Register<EventSystem>(EventSystem::kTypeName, "Behaviour");
    r.Register<LayoutElement>(LayoutElement::kTypeName, "Behaviour");
    r.Register<ContentSizeFitter>(ContentSizeFitter::kTypeName, "Behaviour");
    // Both layout directions come from one header but are separate types, each with its own name
    // in files.
    r.Register<HorizontalLayoutGroup>(HorizontalLayoutGroup::kTypeName, "Behaviour");
    r.Register<VerticalLayoutGroup>(VerticalLayoutGroup::kTypeName, "Behaviour");
    r.Register<GridLayoutGroup>(GridLayoutGroup::kTypeName, "Behaviour");
}

}  // namespace tw
