// The UI's script helpers outside M_Component: the touch event kinds (M_Core.UITouchEventType)
// and the door to the language manager (M_Logic.LuaLanguageHandler).
#include "engine/lua/LuaBinder.h"
#include "framework/luabridge/LuaBinds.h"
#include "framework/luabridge/LuaLanguageHandler.h"
#include "framework/ui/UITouchEventType.h"

namespace M_Logic {

// Both registrations work on the same state and do not depend on each other. The enum supplies the
// kind numbers that scripts hand to LuaEventHandler::AddGameObjectListener, and the class is a set
// of static functions, so scripts need no instance of it.
void LuaBinds::BindUi(tw::LuaState& state) {
    tw::LuaBinder bind(state);
    using M_Core::UITouchEventType;
    // AddGameObjectListener receives the kind as an int and casts it back to this enum, so script
    // and C++ must agree on the numbers, which come straight from the enumerators. The four
    // entries marked as not relayed can be named in a script, but binding one only logs an error,
    // because UITouchEvent::Relays turns it down.
    bind.Enum<UITouchEventType>("M_Core.UITouchEventType",
                                "The touch event kinds LuaEventHandler.AddGameObjectListener binds")
        .Value("ON_POINTER_ENTER", UITouchEventType::ON_POINTER_ENTER, "The pointer entered the object")
        .Value("ON_POINTER_EXIT", UITouchEventType::ON_POINTER_EXIT, "The pointer left the object")
        .Value("ON_POINTER_DOWN", UITouchEventType::ON_POINTER_DOWN, "A press on the object")
        .Value("ON_POINTER_UP", UITouchEventType::ON_POINTER_UP, "The press was released")
        .Value("ON_POINTER_CLICK", UITouchEventType::ON_POINTER_CLICK, "A press and release on the object")
        .Value("ON_POINTER_DOUBLE_CLICK", UITouchEventType::ON_POINTER_DOUBLE_CLICK, "Not relayed")
        .Value("ON_BEGIN_DRAG", UITouchEventType::ON_BEGIN_DRAG, "A drag started on the object")
        .Value("ON_DRAG", UITouchEventType::ON_DRAG, "The pointer moved while dragging")
        .Value("ON_END_DRAG", UITouchEventType::ON_END_DRAG, "The drag ended")
        .Value("ON_SCROLL", UITouchEventType::ON_SCROLL, "The wheel turned over the object")
        .Value("ON_UPDATE_SELECTED", UITouchEventType::ON_UPDATE_SELECTED,
               "Every frame while the object is selected")
        .Value("ON_DESELECT", UITouchEventType::ON_DESELECT, "The object lost the selection")
        .Value("ON_MOVE", UITouchEventType::ON_MOVE, "A move key while selected")
        .Value("ON_SUBMIT", UITouchEventType::ON_SUBMIT, "The submit key while selected")
        .Value("ON_CANCEL", UITouchEventType::ON_CANCEL, "The cancel key while selected")
        .Value("ON_END_EDIT", UITouchEventType::ON_END_EDIT, "Not relayed")
        .Value("ON_VALUE_CHANGE", UITouchEventType::ON_VALUE_CHANGE, "Not relayed")
        .Value("DEFAULT", UITouchEventType::DEFAULT, "Not relayed");

    // The braced form pairs a description with the parameter names; GetType takes no argument and
    // so has a plain string. Since a missing key gives an empty string, which counts as true in
    // Lua, a script has to compare the result with "" rather than test it for nil.
    bind.Class<LuaLanguageHandler>(
            "M_Logic.LuaLanguageHandler",
            "The door to the language tables: the current language's texts and the switch")
        .StaticMethod("GetText", &LuaLanguageHandler::GetText,
                      {"The current language's text for the key, \"\" when there is none", {"mKey"}})
        .StaticMethod("SetType", &LuaLanguageHandler::SetType,
                      {"Switches the language (a _GLanguageType value); every language-following text and "
                       "image changes",
                       {"mType"}})
        .StaticMethod("GetType", &LuaLanguageHandler::GetType,
                      "The current language (a _GLanguageType value)");
}

}  // namespace M_Logic
