/*
 * Connects script functions to control events by wrapping each one in a C++ callback. Button,
 * toggle and slider events and the input field's change and end-edit events go through Rebind,
 * which clears the code-added listeners and adds one. Input validation and touch events assign a
 * single handler slot instead, so a new function overwrites the old one.
 */
#include "framework/luabridge/LuaEventHandler.h"

#include <string>

#include "engine/ui/Utf8.h"
#include "engine/platform/Log.h"
#include "framework/core/Log.h"
#include "framework/luabridge/LuaTouchEventData.h"
#include "framework/ui/UITouchEvent.h"

namespace M_Logic {

namespace {

// Replaces the code-added listeners of an event with one calling mLuaFunc(args(control)...).
template <class Control, class Event, class Call>
void Rebind(Control* mTarget, Event Control::*mEvent, const tw::LuaFunction& mLuaFunc, Call call) {
    // A nil function returns before the old listeners are removed, so passing nil does not unbind;
    // ClearListeners does that.
    if (!mTarget || !mLuaFunc) return;
    Event& event = mTarget->*mEvent;
    event.RemoveAllListeners();
    tw::Ref<Control> target(mTarget);
    // The callback keeps its own copy of the function and looks the control up again on each
    // event. args is whatever the event passes, so call must accept the control followed by the
    // same values: nothing more for onClick, a bool for a toggle. A slider moved to 0.5 ends in
    // fn.Call(slider.Owner(), 0.5).
    event.AddListener([target, fn = mLuaFunc, call](auto... args) {
        if (Control* control = target.Get()) call(fn, *control, args...);
    });
}

}  // namespace

void LuaEventHandler::ClearListeners(tw::Component* mTarget) {
    if (!mTarget) return;
    // The exact name match is what makes the static_casts below valid. A class derived from Button
    // has another name and falls through to the error branch, and a new control type needs a
    // branch of its own.
    const std::string name = mTarget->TypeName();
    if (name == tw::Button::kTypeName) {
        static_cast<tw::Button*>(mTarget)->onClick.RemoveAllListeners();
    } else if (name == tw::Toggle::kTypeName) {
        static_cast<tw::Toggle*>(mTarget)->onValueChanged.RemoveAllListeners();
    } else if (name == tw::Slider::kTypeName) {
        static_cast<tw::Slider*>(mTarget)->onValueChanged.RemoveAllListeners();
    } else if (name == tw::InputField::kTypeName) {
        auto* input = static_cast<tw::InputField*>(mTarget);
        // The validation hook is one callable rather than a listener list, so it is cleared by
        // assignment.
        input->onValidateInput = nullptr;
        input->onValueChanged.RemoveAllListeners();
        input->onEndEdit.RemoveAllListeners();
    } else {
        Log::Error("============>>UIEventHandler.ClearListeners : 有组件事件没清理，Name = " + name);
    }
}

void LuaEventHandler::AddGameObjectListener(tw::SceneObject* mTarget, int mType, const tw::LuaFunction& mLuaFunc) {
    using M_Component::UITouchEvent;
    using M_Core::UITouchEventType;
    if (!mTarget || !mLuaFunc) return;
    auto type = static_cast<UITouchEventType>(mType);
    // The cast accepts any int from a script, so this test is what turns away unknown kinds. It
    // comes before AddComponent, so a rejected kind leaves no relay behind on the object.
    if (!UITouchEvent::Relays(type)) {
        tw::EngineLog::Error("LuaEventHandler.AddGameObjectListener on '" + mTarget->Name() + "': touch event kind " +
                             std::to_string(mType) +
                             " is not relayed (0-4 and 6-14 are: enter, exit, down, up, click, drag begin, drag, "
                             "drag end, scroll, update selected, deselect, move, submit, cancel)");
        return;
    }
    auto* relay = mTarget->GetComponent<UITouchEvent>();
    if (!relay) relay = mTarget->AddComponent<UITouchEvent>();
    tw::LuaFunction fn = mLuaFunc;
    // Each kind belongs to one of three handler families with different event data, and the first
    // lookup that returns a slot decides which wrapper the script receives. Assigning the slot
    // replaces an earlier binding of that kind and leaves the other kinds alone.
    if (auto* h = relay->PointerHandlerFor(type))
        *h = [fn](tw::SceneObject* o, tw::PointerEventData& e) { fn.Call(o, TouchPointerValues{&e}); };
    else if (auto* b = relay->BaseHandlerFor(type))
        *b = [fn](tw::SceneObject* o, tw::BaseEventData&) { fn.Call(o, TouchBaseValues{}); };
    else if (auto* a = relay->AxisHandlerFor(type))
        *a = [fn](tw::SceneObject* o, tw::AxisEventData& e) { fn.Call(o, TouchAxisValues{&e}); };
}

void LuaEventHandler::AddButtonListener(tw::Button* mTarget, const tw::LuaFunction& mLuaFunc) {
    Rebind(mTarget, &tw::Button::onClick, mLuaFunc,
           [](const tw::LuaFunction& fn, tw::Button& button) { fn.Call(button.Owner()); });
}

void LuaEventHandler::AddToggleListener(tw::Toggle* mTarget, const tw::LuaFunction& mLuaFunc) {
    Rebind(mTarget, &tw::Toggle::onValueChanged, mLuaFunc,
           [](const tw::LuaFunction& fn, tw::Toggle& toggle, bool isOn) { fn.Call(toggle.Owner(), isOn); });
}

void LuaEventHandler::AddSliderValueChangeListener(tw::Slider* mTarget, const tw::LuaFunction& mLuaFunc) {
    Rebind(
        mTarget, &tw::Slider::onValueChanged, mLuaFunc,
        [](const tw::LuaFunction& fn, tw::Slider& slider, float value) { fn.Call(slider.Owner(), value); });
}

void LuaEventHandler::AddInputValidateListener(tw::InputField* mTarget, const tw::LuaFunction& mLuaFunc) {
    if (!mTarget || !mLuaFunc) return;
    tw::Ref<tw::InputField> target(mTarget);
    mTarget->onValidateInput = [target, fn = mLuaFunc](const std::string& text, int charIndex,
                                                       char32_t addedChar) -> char32_t {
        if (tw::InputField* input = target.Get()) {
            std::string character;
            // Lua strings are bytes, so the code point is encoded first: U+00E9 reaches the script
            // as the two bytes C3 A9.
            tw::utf8::Append(character, addedChar);
            fn.Call(input, text, charIndex, character);
        }
        // Also reached when the field is gone, so the hook returns the character in every case.
        return addedChar;
    };
}

void LuaEventHandler::AddInputChangeListener(tw::InputField* mTarget, const tw::LuaFunction& mLuaFunc) {
    Rebind(mTarget, &tw::InputField::onValueChanged, mLuaFunc,
           [](const tw::LuaFunction& fn, tw::InputField& input, const std::string& text) {
               // Input callbacks receive the field itself, while button, toggle and slider
               // callbacks receive the owning scene object.
               fn.Call(&input, text);
           });
}

void LuaEventHandler::AddInputEndEditListener(tw::InputField* mTarget, const tw::LuaFunction& mLuaFunc) {
    // onEndEdit and onValueChanged are separate events, so rebinding one leaves the other's
    // listener in place.
    Rebind(mTarget, &tw::InputField::onEndEdit, mLuaFunc,
           [](const tw::LuaFunction& fn, tw::InputField& input, const std::string& text) {
               fn.Call(&input, text);
           });
}

}  // namespace M_Logic
