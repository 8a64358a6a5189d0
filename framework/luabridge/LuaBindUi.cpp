// The UI's script helpers outside M_Component: the touch event kinds (M_Core.UITouchEventType)
// and the door to the language manager (M_Logic.LuaLanguageHandler).
#include "engine/lua/LuaBinder.h"
#include "framework/luabridge/LuaBinds.h"
#include "framework/luabridge/LuaLanguageHandler.h"
#include "framework/ui/UITouchEventType.h"

namespace M_Logic {

void LuaBinds::BindUi(tw::LuaState& state) {
    tw::LuaBinder bind(state);
    using M_Core::UITouchEventType;
    bind.Enum<UITouchEventType>("M_Core.UITouchEventType")
        .Value("ON_POINTER_ENTER", UITouchEventType::ON_POINTER_ENTER)
        .Value("ON_POINTER_EXIT", UITouchEventType::ON_POINTER_EXIT)
        .Value("ON_POINTER_DOWN", UITouchEventType::ON_POINTER_DOWN)
        .Value("ON_POINTER_UP", UITouchEventType::ON_POINTER_UP)
        .Value("ON_POINTER_CLICK", UITouchEventType::ON_POINTER_CLICK)
        .Value("ON_POINTER_DOUBLE_CLICK", UITouchEventType::ON_POINTER_DOUBLE_CLICK)
        .Value("ON_BEGIN_DRAG", UITouchEventType::ON_BEGIN_DRAG)
        .Value("ON_DRAG", UITouchEventType::ON_DRAG)
        .Value("ON_END_DRAG", UITouchEventType::ON_END_DRAG)
        .Value("ON_SCROLL", UITouchEventType::ON_SCROLL)
        .Value("ON_UPDATE_SELECTED", UITouchEventType::ON_UPDATE_SELECTED)
        .Value("ON_DESELECT", UITouchEventType::ON_DESELECT)
        .Value("ON_MOVE", UITouchEventType::ON_MOVE)
        .Value("ON_SUBMIT", UITouchEventType::ON_SUBMIT)
        .Value("ON_CANCEL", UITouchEventType::ON_CANCEL)
        .Value("ON_END_EDIT", UITouchEventType::ON_END_EDIT)
        .Value("ON_VALUE_CHANGE", UITouchEventType::ON_VALUE_CHANGE)
        .Value("DEFAULT", UITouchEventType::DEFAULT);

    bind.Class<LuaLanguageHandler>("M_Logic.LuaLanguageHandler")
        .StaticMethod("GetText", &LuaLanguageHandler::GetText)
        .StaticMethod("SetType", &LuaLanguageHandler::SetType)
        .StaticMethod("GetType", &LuaLanguageHandler::GetType);
}

}  // namespace M_Logic
