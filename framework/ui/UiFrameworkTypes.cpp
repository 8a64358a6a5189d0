/*
 * Enters the UI component types in the shared type registry, each under its own type name together
 * with the name of its base type. The ui module's registration calls it after registering the
 * managers.
 */
#include "framework/ui/UiFrameworkTypes.h"

#include "engine/core/Reflection.h"
#include "framework/ui/CameraAdapter.h"
#include "framework/ui/MsgEventTrigger.h"
#include "framework/ui/UIEffect3D.h"
#include "framework/ui/MuliLanguageImage.h"
#include "framework/ui/MuliLanguageText.h"
#include "framework/ui/RepeatItem.h"
#include "framework/ui/RepeatItemList.h"
#include "framework/ui/SortRepeatItemList.h"
#include "framework/ui/TimerTrigger.h"
#include "framework/ui/UIElements.h"
#include "framework/ui/UITouchEvent.h"

void RegisterUiFrameworkTypes() {
    auto& registry = tw::TypeRegistry::Instance();
    registry.Register<M_Component::UIElements>(M_Component::UIElements::kTypeName, "Behaviour");
    registry.Register<M_Component::MsgEventTrigger>(M_Component::MsgEventTrigger::kTypeName, "Behaviour");
    // The type's Reflect lists the operation "__OnTimerTick", the same text its InvokeRepeating
    // and CancelInvoke calls pass, so the strings have to change together.
    registry.Register<M_Component::TimerTrigger>(M_Component::TimerTrigger::kTypeName, "Behaviour");
    registry.Register<M_Component::UIEffect3D>(M_Component::UIEffect3D::kTypeName, "Behaviour");
    registry.Register<M_Component::CameraAdapter>(M_Component::CameraAdapter::kTypeName, "Behaviour");
    registry.Register<M_Component::MuliLanguageText>(M_Component::MuliLanguageText::kTypeName, "Behaviour");
    registry.Register<M_Component::MuliLanguageImage>(M_Component::MuliLanguageImage::kTypeName, "Behaviour");
    // Its Reflect lists no fields: the handlers are function objects, assigned in code at run
    // time.
    registry.Register<M_Component::UITouchEvent>(M_Component::UITouchEvent::kTypeName, "Behaviour");
    registry.Register<M_Component::RepeatItem>(M_Component::RepeatItem::kTypeName, "Behaviour");
    registry.Register<M_Component::RepeatItemList>(M_Component::RepeatItemList::kTypeName, "Behaviour");
    // The base named here is RepeatItemList, matching the C++ inheritance, and it is registered
    // just before the type that builds on it.
    registry.Register<M_Component::SortRepeatItemList>(M_Component::SortRepeatItemList::kTypeName,
                                                       M_Component::RepeatItemList::kTypeName);
}
