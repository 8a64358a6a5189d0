#pragma once
// LuaEventHandler: binds script functions to UI control events. Each Add…Listener first removes
// every listener code has added to that event (those set up in the scene stay), so a control has
// at most one script binding per event; a missing control or a nil function changes nothing.
//
// A binding holds the function and the control by handle. It is skipped once the control is
// destroyed, and a callback may destroy the control or rebind its listeners while the event is
// being raised. An error raised by the function is logged with its traceback; the event goes on.
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/lua/LuaRef.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

namespace M_Logic {

class LuaEventHandler {
public:
    // Clears the code-added listeners of a Button, Toggle, Slider or InputField (with its
    // validation hook), by the component's exact class name; any other class is reported.
    static void ClearListeners(tw::Component* mTarget);
    // mLuaFunc(object, event data table) on each event of the touch kind mType (UITouchEventType)
    // of the object, through its UITouchEvent (added when missing); a kind the relay doesn't carry
    // is reported and changes nothing. Binding a kind again replaces its function.
    static void AddGameObjectListener(tw::SceneObject* mTarget, int mType, const tw::LuaFunction& mLuaFunc);
    // mLuaFunc(button's scene object)
    static void AddButtonListener(tw::Button* mTarget, const tw::LuaFunction& mLuaFunc);
    // mLuaFunc(toggle's scene object, isOn)
    static void AddToggleListener(tw::Toggle* mTarget, const tw::LuaFunction& mLuaFunc);
    // mLuaFunc(slider's scene object, value)
    static void AddSliderValueChangeListener(tw::Slider* mTarget, const tw::LuaFunction& mLuaFunc);
    // mLuaFunc(input field, text before the insertion, insertion index, the character as a UTF-8
    // string); the character is inserted unchanged whatever the function returns.
    static void AddInputValidateListener(tw::InputField* mTarget, const tw::LuaFunction& mLuaFunc);
    // mLuaFunc(input field, new text)
    static void AddInputChangeListener(tw::InputField* mTarget, const tw::LuaFunction& mLuaFunc);
    // mLuaFunc(input field, final text)
    static void AddInputEndEditListener(tw::InputField* mTarget, const tw::LuaFunction& mLuaFunc);
};

}  // namespace M_Logic
