// Module M_Logic: CS2Lua, LuaUtilHandler (with its tween actions, whose handles cross as the
// tweening package's Tween.Tween and Tween.Sequence), LuaResHandler, LuaEventHandler and LayerMgr. The helpers take their objects as
// LuaTarget, so a destroyed object counts as a missing one.
#include "engine/lua/EngineValues.h"
#include "engine/lua/LuaBinder.h"
#include "engine/tween/LuaTweenHandle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "framework/audio/AudioMgr.h"
#include "framework/core/BaseManager.h"
#include "framework/luabridge/CS2Lua.h"
#include "framework/luabridge/LuaBinds.h"
#include "framework/luabridge/LuaEventHandler.h"
#include "framework/luabridge/LuaResHandler.h"
#include "framework/luabridge/LuaTarget.h"
#include "framework/luabridge/LuaUtilHandler.h"
#include "framework/net/SocketMgr.h"
#include "framework/scene/SceneMgr.h"
#include "framework/ui/LayerMgr.h"
#include "framework/update/GameMgr.h"
#include "framework/update/WebMgr.h"

namespace M_Logic {

namespace {

// Managers whose own classes are not registered yet reach scripts as their nearest registered base
// (an object is always pushed as its most-derived registered class).
M_Core::BaseManager* AsManager(M_Core::BaseManager* manager) {
    // The work is done by the implicit conversion at the call: a pointer to a derived manager
    // arrives as a BaseManager pointer, and null stays null. The conversion needs the derived
    // class's full definition, so its header has to stay included.
    return manager;
}

// Only the socket manager passes through AsManager; the other getters are bound by address and
// keep their own return types. To a script the socket manager therefore offers what BindCore
// registered on BaseManager, DoInit and DoRemove.
void BindCS2Lua(tw::LuaBinder& bind) {
    bind.Class<CS2Lua>("M_Logic.CS2Lua", "The managers scripts reach directly")
        .Constructor<>("An instance (its functions are all static)")
        .StaticMethod(
            "GetNetManager", [] { return AsManager(CS2Lua::GetNetManager()); },
            "The socket manager (M_Logic.SocketMgr)")
        .StaticMethod("GetLayerManager", &CS2Lua::GetLayerManager, "The UI layer manager (M_Logic.LayerMgr)")
        .StaticMethod("GetAudioManager", &CS2Lua::GetAudioManager, "The audio manager (M_Logic.AudioMgr)")
        .StaticMethod("GetSceneManager", &CS2Lua::GetSceneManager, "The scene manager (M_Logic.SceneMgr)")
        .StaticMethod("GetWebManager", &CS2Lua::GetWebManager, "The web request manager (M_Logic.WebMgr)")
        .StaticMethod("GetGameManager", &CS2Lua::GetGameManager,
                      "The game manager with the file-list update (M_Logic.GameMgr)");
}

using Obj = LuaTarget<tw::SceneObject>;

// The handle of a tween or sequence the manager made (nil for none).
std::shared_ptr<tw::TweenHandle> Handle(tw::Tween* t) {
    // Takes the base type tw::Tween, so the sequences from DoJumpAction and DoSequenceAction pass
    // through here as well as single tweens. The script receives a shared handle instead of the
    // raw pointer.
    return tw::TweenHandle::Of(t);
}

// Adds the animation functions to the class that BindUtilHandler has opened. Most wrappers take
// the same path: get() turns the script's object into a plain pointer, LuaUtilHandler builds the
// tween, Get() takes the pointer out of its result, and Handle wraps that for the script. All
// tweens that come back are paused, so a script that ignores the handle sees no movement.
void BindTweenActions(tw::LuaBinder& bind) {
    using H = LuaUtilHandler;
    using Text = const std::string&;
    using Fn = const tw::LuaFunction&;
    using V3 = tw::Vector3;
    // Names the class again without a description or constructor, which BindUtilHandler has
    // already given. In this function Text is the alias for a string reference, so the UI
    // component has to be written as tw::Text.
    bind.Class<H>("M_Logic.LuaUtilHandler")
        .StaticMethod(
            "DoTextAction",
            [](LuaTarget<tw::Text> t, Text desc, float d, bool rich, Fn done) {
                // Hands nothing back, unlike the wrappers that use Handle. The typing starts by
                // itself and the script has no handle to pause or stop it, so completeFunc is its
                // only signal.
                H::DoTextAction(t.get(), desc, d, rich, done);
            },
            {"Types desc into the text over duration seconds, then calls completeFunc(); starts at once",
             {"txt", "desc", "duration", "richTextEnabled", "completeFunc"}})
        .StaticMethod("DoSliderAction",
                      [](LuaTarget<tw::Slider> s, float end, float d, Fn done) {
                          // Also starts by itself and returns no handle, so anything that must
                          // wait for the slider belongs in completeFunc.
                          H::DoSliderAction(s.get(), end, d, done);
                      },
                      {"Moves the slider's value to endVal over duration seconds, then calls completeFunc(); "
                       "starts at once",
                       {"slider", "endVal", "duration", "completeFunc"}})
        .StaticMethod("DoSkillCdAction",
                      [](LuaTarget<tw::Image> img, float end, float d, int loops, Fn step, Fn done) {
                          // Takes two functions with the step function first. In Lua both are
                          // plain functions, so a swapped pair would be accepted without
                          // complaint.
                          return Handle(H::DoSkillCdAction(img.get(), end, d, loops, step, done).Get());
                      },
                      {"Sweeps the image's fill amount to endVal, loops times; a paused tween",
                       {"imgSkill", "endVal", "duration", "loops", "stepCompleteFunc", "completeFunc"}})
        .StaticMethod("DoToFloatAction",
                      [](float from, float to, float d, Fn change, Fn done) {
                          // No scene object is passed, so this call doesn't tie the tween to one.
                          // A changeFunc that updates an object has to allow for that object
                          // having been destroyed meanwhile.
                          return Handle(H::DoToFloatAction(from, to, d, change, done).Get());
                      },
                      {"A number from fromVal to toVal, changeFunc(v) on each step; a paused tween",
                       {"fromVal", "toVal", "duration", "changeFunc", "completeFunc"}})
        .StaticMethod("DoToVectorAction",
                      [](V3 from, V3 to, float d, Fn change, Fn done) {
                          // The help text promises changeFunc() with no argument here, unlike
                          // DoToFloatAction, where it receives the current number. Functions
                          // written for one don't simply carry over to the other.
                          return Handle(H::DoToVectorAction(from, to, d, change, done).Get());
                      },
                      {"A vector from fromVal to toVal, changeFunc() on each step; a paused tween",
                       {"fromVal", "toVal", "duration", "changeFunc", "completeFunc"}})
        .StaticMethod(
            "DoMoveAction",
            [](Obj o, V3 to, float d, Fn done) {
                // The target is unwrapped when the tween is made, not when it is played, so the
                // check for a destroyed object covers the moment of this call.
                return Handle(H::DoMoveAction(o.get(), to, d, done).Get());
            },
            {"Moves the object to toPos; a paused tween", {"obj", "toPos", "duration", "completeFunc"}})
        .StaticMethod(
            "DoScaleAction",
            [](Obj o, V3 to, float d, Fn done) {
                return Handle(H::DoScaleAction(o.get(), to, d, done).Get());
            },
            {"Scales the object to toScale; a paused tween", {"obj", "toScale", "duration", "completeFunc"}})
        .StaticMethod("DoRotateAction",
                      [](Obj o, V3 to, float d, Fn done) {
                          // The vector holds one angle for each axis, so (0, 0, 90) asks for 90
                          // degrees about z.
                          return Handle(H::DoRotateAction(o.get(), to, d, done).Get());
                      },
                      {"Turns the object to the angles toRotate (degrees); a paused tween",
                       {"obj", "toRotate", "duration", "completeFunc"}})
        .StaticMethod("DoJumpAction",
                      [](Obj o, V3 end, float power, int jumps, float d, Fn done) {
                          // The height comes before the number of jumps, and that one is an
                          // integer while the height and the duration are floats. The result is a
                          // sequence, which Handle accepts through its base type.
                          return Handle(H::DoJumpAction(o.get(), end, power, jumps, d, done).Get());
                      },
                      {"Jumps the object to endPos in jumpNums jumps of height jumpPower; a paused sequence",
                       {"obj", "endPos", "jumpPower", "jumpNums", "jumpDuration", "completeFunc"}})
        .StaticMethod("DoPunchAction",
                      [](Obj o, Text mark, V3 punch, float d, int vibrato, float elasticity, Fn done) {
                          // The mark picks which property is punched and has to be one of the
                          // three spellings in the help text. The vector is an offset from the
                          // present value and not a destination, because the object comes back.
                          return Handle(H::DoPunchAction(o.get(), mark, punch, d, vibrato, elasticity, done).Get());
                      },
                      {"Punches the object's \"Position\", \"Rotation\" or \"Scale\" (mark) by punch and "
                       "back; a paused tween",
                       {"obj", "mark", "punch", "duration", "vibrato", "elasticity", "completeFunc"}})
        .StaticMethod("DoShakeAction",
                      [](Obj o, Text mark, float d, float strength, int vibrato, float randomness, Fn done) {
                          // The duration comes straight after the mark here, whereas DoPunchAction
                          // puts its vector first. Duration, strength, vibrato and randomness are
                          // all numbers to Lua, so a wrong order goes unnoticed: 0.5, 20 means
                          // half a second at strength 20, and 20, 0.5 means twenty seconds at
                          // strength 0.5.
                          return Handle(H::DoShakeAction(o.get(), mark, d, strength, vibrato, randomness, done).Get());
                      },
                      {"Shakes the object's \"Position\", \"Rotation\" or \"Scale\" (mark); a paused tween",
                       {"obj", "mark", "duration", "strength", "vibrato", "randomness", "completeFunc"}})
        .StaticMethod("DOFadeAction",
                      [](Obj o, Text mark, float end, float d, Fn done) {
                          // The mark names a kind of component here, not a property as in the
                          // punch and shake functions, so the two sets of marks can't be
                          // exchanged. An endVal of 0 fades to fully transparent and 1 to fully
                          // opaque.
                          return Handle(H::DOFadeAction(o.get(), mark, end, d, done).Get());
                      },
                      {"Fades the object's \"Image\", \"Text\", \"Graphic\" or \"CanvasGroup\" (mark) to the "
                       "alpha endVal; a paused tween",
                       {"obj", "mark", "endVal", "duration", "completeFunc"}})
        .StaticMethod("DoSequenceAction", [](Fn done) { return Handle(H::DoSequenceAction(done).Get()); },
                      {"An empty paused sequence that calls completeFunc() when complete", {"completeFunc"}});
}

// Wraps each helper in a lambda so that the script's object is unwrapped by LuaTarget before the
// C++ function sees it; a destroyed object then follows the same path as a missing one. The text
// getters declare their return type as a reference, since a lambda without it would return a copy
// of the string.
void BindUtilHandler(tw::LuaBinder& bind) {
    using H = LuaUtilHandler;
    using Text = const std::string&;
    // By their own help texts, the anchored-position functions and SetScale are the exceptions to
    // the rule for missing objects: they raise an error, so a script should check the object
    // before calling them. SetScale is registered twice and told apart by its arguments: (obj, 2)
    // scales evenly, while (obj, 2, 2, 1) leaves z at 1. The second entry has an empty help text
    // because the first describes both forms.
    bind.Class<H>("M_Logic.LuaUtilHandler",
                  "The scripts' toolbox for UI objects; safe with a missing object or element (setters do "
                  "nothing, getters give empty values)")
        .Constructor<>("An instance (its functions are all static)")
        .StaticMethod("SetActive", [](Obj o, bool on) { H::SetActive(o.get(), on); },
                      {"Switches the object on or off", {"mObj", "mActive"}})
        .StaticMethod(
            "SetAnchoredPosition", [](Obj o, float x, float y) { H::SetAnchoredPosition(o.get(), x, y); },
            {"Places the object's UI rectangle (a missing object is an error)", {"mObj", "mX", "mY"}})
        .StaticMethod(
            "GetAnchoredPosition", [](Obj o) { return H::GetAnchoredPosition(o.get()); },
            {"The UI rectangle's anchored position, (0, 0) without one (a missing object is an error)",
             {"mObj"}})
        .StaticMethod(
            "SetScale", [](Obj o, float s) { H::SetScale(o.get(), s); },
            {"Scales the object evenly, or by x, y and z (a missing object is an error)", {"mObj", "mScale"}})
        .StaticMethod("SetScale", [](Obj o, float x, float y, float z) { H::SetScale(o.get(), x, y, z); },
                      {"", {"mObj", "mX", "mY", "mZ"}})
        .StaticMethod("SetText", [](Obj o, Text t) { H::SetText(o.get(), t); },
                      {"Sets the object's text", {"mObj", "mText"}})
        .StaticMethod("SetTextColor", [](Obj o, const tw::Color& c) { H::SetTextColor(o.get(), c); },
                      {"Sets the colour of the object's text", {"mObj", "mColor"}})
        .StaticMethod("GetText", [](Obj o) -> Text { return H::GetText(o.get()); },
                      {"The object's text, \"\" without one", {"mObj"}})
        .StaticMethod("SetInputText", [](Obj o, Text t) { H::SetInputText(o.get(), t); },
                      {"Sets the text of the object's input field", {"mObj", "mText"}})
        .StaticMethod("GetInputText", [](Obj o) -> Text { return H::GetInputText(o.get()); },
                      {"The text of the object's input field, \"\" without one", {"mObj"}})
        .StaticMethod("SetSliderValue", [](Obj o, float v) { H::SetSliderValue(o.get(), v); },
                      {"Sets the value of the object's slider", {"mObj", "mValue"}})
        .StaticMethod("SetImageColor", [](Obj o, const tw::Color& c) { H::SetImageColor(o.get(), c); },
                      {"Sets the colour of the object's image", {"mObj", "mColor"}})
        .StaticMethod("SetImage", [](Obj o, Text pic, bool native) { H::SetImage(o.get(), pic, native); },
                      {"Shows the sprite \"atlas/sprite\" from its sprite bundle once loaded; mSetNative "
                       "takes the sprite's pixel size",
                       {"mObj", "mPicName", "mSetNative"}})
        .StaticMethod("SetRawImage",
                      [](Obj o, Text pic, bool native) { H::SetRawImage(o.get(), pic, native); },
                      {"Shows the main texture of the texture bundle mPicName once loaded",
                       {"mObj", "mPicName", "mSetNative"}})
        .StaticMethod("GetChildByName", [](Obj o, Text name) { return H::GetChildByName(o.get(), name); },
                      {"The child found by name or \"/\" path, or nil", {"mObj", "mName"}})
        .StaticMethod("GetComponentByName",
                      [](Obj o, Text name) { return H::GetComponentByName(o.get(), name); },
                      {"The component named Button, Toggle, Slider, Text, Image, UIElements, "
                       "RepeatItemList... (exact case), or nil",
                       {"mObj", "mComName"}});
    // Comes after the class has received its description and constructor above. Scripts see one
    // M_Logic.LuaUtilHandler with both groups of functions.
    BindTweenActions(bind);
}

// Offers the loading and removal of UI templates. The template's name is the key throughout: the
// name given to AddUIPrefab is the one RemoveUIPrefab needs later.
void BindResHandler(tw::LuaBinder& bind) {
    using H = LuaResHandler;
    using Fn = const tw::LuaFunction&;
    // Both forms of AddUIPrefab take three arguments, so the type of the second decides: an object
    // is used as the parent, and a number such as _GLayer.Third as a layer id. Neither returns
    // anything, so code that needs the instance belongs in mLuaFunc. With one live instance per
    // name, adding the same name again is no way to get a second copy. RemoveUIPrefab is passed as
    // a template argument instead of a call argument, and its name and help text follow as usual.
    bind.Class<H>("M_Logic.LuaResHandler",
                  "Places the live instance of a UI template (one per name) under a parent or a layer and "
                  "hands it to a function")
        .Constructor<>("An instance (its functions are all static)")
        .StaticMethod(
            "AddUIPrefab",
            [](const std::string& name, Obj parent, Fn fn) { H::AddUIPrefab(name, parent.get(), fn); },
            {"Loads the template, places its instance under the parent object or UI layer id, then calls "
             "mLuaFunc(instance)",
             {"mPrefabName", "mParent", "mLuaFunc"}})
        .StaticMethod("AddUIPrefab",
                      [](const std::string& name, int32_t layer, Fn fn) { H::AddUIPrefab(name, layer, fn); },
                      {"", {"mPrefabName", "mLayer", "mLuaFunc"}})
        .StaticMethod<&H::RemoveUIPrefab>(
            "RemoveUIPrefab", {"Destroys the template's instance and forgets it", {"mPrefabName"}});
}

// A short name for wrapping the different control types; scene objects already have Obj. Each use
// checks against its own type, so a Slider target is not interchangeable with a Button target.
template <class T>
using Target = LuaTarget<T>;

// Connects script functions to controls. AddGameObjectListener takes the scene object itself,
// while the other Add functions take the component, which a script can get from
// LuaUtilHandler.GetComponentByName: ask for "Button", then pass the result to AddButtonListener.
void BindEventHandler(tw::LuaBinder& bind) {
    using H = LuaEventHandler;
    using Fn = const tw::LuaFunction&;
    // The help text allows one script binding per event, so several reactions to one click have to
    // be gathered in a single function. ClearListeners accepts any tw::Component but names four
    // kinds of control, and touch listeners on plain objects are not among them. The touch kind
    // crosses as a bare integer. For an input field the order matters: typing c after ab runs the
    // validate function before the c is inserted and the change function once the text has
    // changed, while the end-edit function waits until editing stops.
    bind.Class<H>("M_Logic.LuaEventHandler",
                  "Binds script functions to UI control events: one script binding per event, errors logged, "
                  "the event goes on")
        .Constructor<>("An instance (its functions are all static)")
        .StaticMethod(
            "ClearListeners", [](Target<tw::Component> c) { H::ClearListeners(c.get()); },
            {"Removes the script-bound listeners of a Button, Toggle, Slider or InputField", {"mCom"}})
        .StaticMethod(
            "AddGameObjectListener",
            [](Obj o, int type, Fn fn) { H::AddGameObjectListener(o.get(), type, fn); },
            {"mLuaFunc(obj, data) on each touch event of the kind (M_Core.UITouchEventType) on the object",
             {"mObj", "mType", "mLuaFunc"}})
        .StaticMethod("AddButtonListener",
                      [](Target<tw::Button> c, Fn fn) { H::AddButtonListener(c.get(), fn); },
                      {"mLuaFunc(buttonObject) on each click", {"mButton", "mLuaFunc"}})
        .StaticMethod("AddToggleListener",
                      [](Target<tw::Toggle> c, Fn fn) { H::AddToggleListener(c.get(), fn); },
                      {"mLuaFunc(toggleObject, isOn) on each change", {"mToggle", "mLuaFunc"}})
        .StaticMethod("AddSliderValueChangeListener",
                      [](Target<tw::Slider> c, Fn fn) { H::AddSliderValueChangeListener(c.get(), fn); },
                      {"mLuaFunc(sliderObject, value) on each change", {"mSlider", "mLuaFunc"}})
        .StaticMethod("AddInputValidateListener",
                      [](Target<tw::InputField> c, Fn fn) { H::AddInputValidateListener(c.get(), fn); },
                      {"mLuaFunc(input, text, index, char) before each typed character is inserted",
                       {"mInput", "mLuaFunc"}})
        .StaticMethod("AddInputChangeListener",
                      [](Target<tw::InputField> c, Fn fn) { H::AddInputChangeListener(c.get(), fn); },
                      {"mLuaFunc(input, text) after each change of the text", {"mInput", "mLuaFunc"}})
        .StaticMethod("AddInputEndEditListener",
                      [](Target<tw::InputField> c, Fn fn) { H::AddInputEndEditListener(c.get(), fn); },
                      {"mLuaFunc(input, text) when editing ends", {"mInput", "mLuaFunc"}});
}

}  // namespace

// Publishes the script-facing classes of M_Logic with one binder shared by all the helpers.
void LuaBinds::BindLogic(tw::LuaState& state) {
    tw::LuaBinder bind(state);
    // Adds a single method of its own; PushLayer, HasLayer and the other layer functions come from
    // CoreLayerMgr, which BindCore registers. GetUIPrefab may give nil, in contrast to GetLayer,
    // which falls back to uiRoot.
    bind.Class<LayerMgr, M_Core::CoreLayerMgr>(
            "M_Logic.LayerMgr", "The UI layer manager scripts get from CS2Lua.GetLayerManager()")
        .Method("GetUIPrefab", &LayerMgr::GetUIPrefab,
                {"The shown UI template copy of that name (under the UI root or a layer), or nil",
                 {"mPrefabName"}});
    // Runs after LayerMgr has been registered, the class that GetLayerManager hands to scripts.
    BindCS2Lua(bind);
    // Also brings in the tween functions, because BindUtilHandler calls BindTweenActions itself;
    // calling that here as well would register them twice.
    BindUtilHandler(bind);
    BindResHandler(bind);
    BindEventHandler(bind);
}

}  // namespace M_Logic
