/*
 * Gives scripts small operations on scene objects: position, scale, texts, images, component
 * lookup and tweens. RectOf and Element find the component to act on and set the rule for what is
 * missing: RectOf throws without an object, while Element yields null and the setter does nothing.
 * Pictures are loaded through the resource manager and assigned in a callback that first checks
 * whether its target is still there. The tween calls go through Tweens, which throws without a
 * manager, and wrap their script functions with Action or FloatAction.
 */
#include "framework/luabridge/LuaUtilHandler.h"

#include <functional>
#include <map>
#include <stdexcept>

#include "engine/anim/Animator.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "framework/core/G.h"
#include "framework/core/Log.h"
#include "framework/core/Util.h"
#include "framework/resources/ResMgr.h"
#include "framework/ui/SortRepeatItemList.h"
#include "framework/tween/AnimatorEvent.h"
#include "framework/tween/TweenMgr.h"
#include "framework/tween/TweenTool.h"
#include "framework/ui/UIElements.h"

namespace M_Logic {

namespace {

// GetText and GetInputText return references, so their empty answer needs a string that outlives
// the call.
const std::string kEmpty;

// Two cases are kept apart: a missing object is the caller's error and throws, while an object
// whose transform is no RectTransform gives null, which callers pass over.
tw::RectTransform* RectOf(tw::SceneObject* mObj, const char* operation) {
    if (!mObj)
        throw std::invalid_argument(std::string("LuaUtilHandler.") + operation + ": the object is missing");
    return dynamic_cast<tw::RectTransform*>(mObj->GetTransform());
}

// A missing object and a missing component both give null, so callers need one check for the two.
template <class T>
T* Element(tw::SceneObject* mObj) {
    return mObj ? mObj->GetComponent<T>() : nullptr;
}

void ReportMissing(const std::string& mPicName) {
    Log::Error("资源缺失，路径名：" + mPicName);
}

using ComponentGetter = std::function<tw::Component*(tw::SceneObject&)>;

// Makes a getter that returns the T as a plain Component, so that lookups of different types fit
// in one map.
template <class T>
ComponentGetter Get() {
    return [](tw::SceneObject& o) -> tw::Component* { return o.GetComponent<T>(); };
}

// Names the scripts may ask for, compared exactly. "RepeatItemList" (with its SortRepeatItemList
// fallback) and "FishAICom" join when those components exist. "TweenTool" makes the window
// animation tool reachable from scripts.
const std::map<std::string, ComponentGetter>& ComponentNames() {
    // Built on the first call and kept, so later lookups only search it.
    static const std::map<std::string, ComponentGetter> names = {
        {"Button", Get<tw::Button>()},
        {"Toggle", Get<tw::Toggle>()},
        {"ToggleGroup", Get<tw::ToggleGroup>()},
        {"Slider", Get<tw::Slider>()},
        {"Dropdown", Get<tw::Dropdown>()},
        {"InputField", Get<tw::InputField>()},
        {"ScrollRect", Get<tw::ScrollRect>()},
        {"Text", Get<tw::Text>()},
        {"Image", Get<tw::Image>()},
        {"RawImage", Get<tw::RawImage>()},
        {"RectTransform",
         [](tw::SceneObject& o) -> tw::Component* {
             // An object with a plain transform gives null here, while "Transform" below gives its
             // transform whatever the kind.
             return dynamic_cast<tw::RectTransform*>(o.GetTransform());
         }},
        {"Transform", [](tw::SceneObject& o) -> tw::Component* { return o.GetTransform(); }},
        {"UIElements", Get<M_Component::UIElements>()},
        {"RepeatItemList", Get<M_Component::RepeatItemList>()},
        {"SortRepeatItemList", Get<M_Component::SortRepeatItemList>()},
        {"Animator", Get<tw::Animator>()},
        {"AnimatorEvent", Get<M_Component::AnimatorEvent>()},
        {"TweenTool", Get<M_Component::TweenTool>()},
    };
    return names;
}

}  // namespace

void LuaUtilHandler::SetActive(tw::SceneObject* mObj, bool mActive) {
    Util::SetActive(mObj, mActive);
}

void LuaUtilHandler::SetAnchoredPosition(tw::SceneObject* mObj, float mx, float my) {
    if (auto* rect = RectOf(mObj, "SetAnchoredPosition")) rect->SetAnchoredPosition({mx, my});
}

tw::Vector2 LuaUtilHandler::GetAnchoredPosition(tw::SceneObject* mObj) {
    auto* rect = RectOf(mObj, "GetAnchoredPosition");
    // Without a RectTransform the script gets a default vector, not an error.
    return rect ? rect->AnchoredPosition() : tw::Vector2{};
}

void LuaUtilHandler::SetScale(tw::SceneObject* mObj, float mScale) {
    SetScale(mObj, mScale, mScale, mScale);
}

void LuaUtilHandler::SetScale(tw::SceneObject* mObj, float mx, float my, float mz) {
    // Only a RectTransform is scaled; an object with a plain transform keeps its scale.
    if (auto* rect = RectOf(mObj, "SetScale")) rect->localScale = {mx, my, mz};
}

void LuaUtilHandler::SetText(tw::SceneObject* mObj, const std::string& mTxt) {
    if (auto* text = Element<tw::Text>(mObj)) text->text = mTxt;
}

void LuaUtilHandler::SetTextColor(tw::SceneObject* mObj, const tw::Color& mColor) {
    if (auto* text = Element<tw::Text>(mObj)) text->color = mColor;
}

const std::string& LuaUtilHandler::GetText(tw::SceneObject* mObj) {
    auto* text = Element<tw::Text>(mObj);
    // This is the component's own string, so the reference follows later changes and must not be
    // used after the component is gone.
    return text ? text->text : kEmpty;
}

void LuaUtilHandler::SetInputText(tw::SceneObject* mObj, const std::string& mTxt) {
    if (auto* input = Element<tw::InputField>(mObj)) input->SetText(mTxt);
}

const std::string& LuaUtilHandler::GetInputText(tw::SceneObject* mObj) {
    auto* input = Element<tw::InputField>(mObj);
    return input ? input->GetText() : kEmpty;
}

void LuaUtilHandler::SetSliderValue(tw::SceneObject* mObj, float mValue) {
    if (auto* slider = Element<tw::Slider>(mObj)) slider->SetValue(mValue);
}

void LuaUtilHandler::SetImageColor(tw::SceneObject* mObj, const tw::Color& mColor) {
    if (auto* image = Element<tw::Image>(mObj)) image->color = mColor;
}

void LuaUtilHandler::SetImage(tw::SceneObject* mObj, const std::string& mPicName, bool mSetNative) {
    tw::Image* image = Element<tw::Image>(mObj);
    if (!image) return;
    // The part before the last slash names the asset and the rest the sprite in it:
    // "atlas/common/coin" loads "atlas/common" and takes "coin". A name without a slash can't be
    // split and is reported.
    auto slash = mPicName.find_last_of('/');
    ResMgr* resMgr = _G::resMgr.Get();
    if (slash == std::string::npos || !resMgr) {
        ReportMissing(mPicName);
        return;
    }
    std::string itemName = mPicName.substr(slash + 1);
    // The callback may run after the image is destroyed, so it holds a handle; the names are
    // captured by value because the caller's strings may be gone by then.
    tw::Ref<tw::Image> img(image);
    resMgr->LoadAsset(
        M_Core::AssetType::UISprite, mPicName.substr(0, slash),
        [itemName, mPicName, img, mSetNative](M_Core::Asset* mAsset) {
            tw::Image* target = img.Get();
            // A target that is gone isn't an error: nothing is left to show the picture, so
            // nothing is reported.
            if (!target) return;
            auto* sprite = mAsset ? tw::AssetAs<tw::Sprite>(mAsset->GetAsset(itemName)) : nullptr;
            // A missing asset and an item that is no sprite both end here, and the image keeps its
            // old sprite.
            if (!sprite) {
                ReportMissing(mPicName);
                return;
            }
            target->sprite = tw::Ref<tw::Sprite>(sprite);
            // Comes after the assignment so that it works on the new sprite.
            if (mSetNative) target->SetNativeSize();
        },
        false);
}

void LuaUtilHandler::SetRawImage(tw::SceneObject* mObj, const std::string& mPicName, bool) {
    tw::RawImage* raw = Element<tw::RawImage>(mObj);
    if (!raw) return;
    ResMgr* resMgr = _G::resMgr.Get();
    if (!resMgr) {
        ReportMissing(mPicName);
        return;
    }
    tw::Ref<tw::RawImage> rawImg(raw);
    // Unlike in SetImage, the whole name is the asset's and no item is picked, so a name without a
    // slash is accepted.
    resMgr->LoadAsset(
        M_Core::AssetType::UITexture, mPicName,
        [mPicName, rawImg](M_Core::Asset* mAsset) {
            tw::RawImage* target = rawImg.Get();
            if (!target) return;
            auto* texture = mAsset ? tw::AssetAs<tw::Texture>(mAsset->GetAsset()) : nullptr;
            if (!texture) {
                ReportMissing(mPicName);
                return;
            }
            target->texture = tw::Ref<tw::Texture>(texture);
        },
        false);
}

tw::SceneObject* LuaUtilHandler::GetChildByName(tw::SceneObject* mObj, const std::string& mChildName) {
    return Util::GetChild(mObj, mChildName);
}

tw::Component* LuaUtilHandler::GetComponentByName(tw::SceneObject* mObj, const std::string& mComName) {
    if (!mObj) return nullptr;
    const auto& names = ComponentNames();
    auto it = names.find(mComName);
    // Null stands for an unknown name as well as for a known component the object lacks.
    return it == names.end() ? nullptr : it->second(*mObj);
}

// ---- tween actions

namespace {

// Since C++17 the object of a call is evaluated before its arguments, so in the tween actions
// below the throw for a missing manager comes before the script functions are wrapped.
TweenMgr& Tweens(const char* action) {
    TweenMgr* mgr = _G::tweenMgr.Get();
    if (!mgr) throw std::logic_error(std::string("LuaUtilHandler.") + action + ": the tween manager is not registered");
    return *mgr;
}

TweenAction Action(const tw::LuaFunction& fn, const char* what) {
    // A script that passes no function gets an empty action, not one that would call nil.
    if (!fn) return nullptr;
    // The name is set on a copy, as fn is const. The action captures that copy by value, and so
    // keeps its own function object after the script's call has returned.
    tw::LuaFunction named = fn;
    named.SetName(what);
    return [named] { named.Call(); };
}

// Works like Action, but the callback passes its number on to the script.
TweenFloatAction FloatAction(const tw::LuaFunction& fn, const char* what) {
    if (!fn) return nullptr;
    tw::LuaFunction named = fn;
    named.SetName(what);
    return [named](float v) { named.Call(v); };
}

}  // namespace

void LuaUtilHandler::DoTextAction(tw::Text* txt, const std::string& desc, float duration, bool richTextEnabled,
                                  const Fn& completeFunc) {
    Tweens("DoTextAction")
        .DoTextAction(txt, desc, duration, richTextEnabled, Action(completeFunc, "DoTextAction completeFunc"));
}

void LuaUtilHandler::DoSliderAction(tw::Slider* slider, float endVal, float duration, const Fn& completeFunc) {
    Tweens("DoSliderAction").DoSliderAction(slider, endVal, duration, Action(completeFunc, "DoSliderAction completeFunc"));
}

tw::Ref<tw::Tween> LuaUtilHandler::DoSkillCdAction(tw::Image* imgSkill, float endVal, float duration, int loops,
                                                   const Fn& stepCompleteFunc, const Fn& completeFunc) {
    // The two functions get labels of their own, so the step and final callbacks can be told
    // apart.
    return Tweens("DoSkillCdAction")
        .DoSkillCdAction(imgSkill, endVal, duration, loops, Action(stepCompleteFunc, "DoSkillCdAction stepCompleteFunc"),
                         Action(completeFunc, "DoSkillCdAction completeFunc"));
}

tw::Ref<tw::Tween> LuaUtilHandler::DoToFloatAction(float fromVal, float toVal, float duration, const Fn& changeFunc,
                                                   const Fn& completeFunc) {
    // changeFunc gets the float handed to the action; completeFunc is called with no argument.
    return Tweens("DoToFloatAction")
        .DoToFloatAction(fromVal, toVal, duration, FloatAction(changeFunc, "DoToFloatAction changeFunc"),
                         Action(completeFunc, "DoToFloatAction completeFunc"));
}

tw::Ref<tw::Tween> LuaUtilHandler::DoToVectorAction(tw::Vector3 fromVal, tw::Vector3 toVal, float duration,
                                                    const Fn& changeFunc, const Fn& completeFunc) {
    // changeFunc is wrapped with Action here, so it is called without a value, unlike in
    // DoToFloatAction.
    return Tweens("DoToVectorAction")
        .DoToVectorAction(fromVal, toVal, duration, Action(changeFunc, "DoToVectorAction changeFunc"),
                          Action(completeFunc, "DoToVectorAction completeFunc"));
}

tw::Ref<tw::Tween> LuaUtilHandler::DoMoveAction(tw::SceneObject* obj, tw::Vector3 toPos, float duration,
                                                const Fn& completeFunc) {
    // The returned handle gives the script access to the tween; the text and slider calls return
    // nothing.
    return Tweens("DoMoveAction").DoMoveAction(obj, toPos, duration, Action(completeFunc, "DoMoveAction completeFunc"));
}

tw::Ref<tw::Tween> LuaUtilHandler::DoScaleAction(tw::SceneObject* obj, tw::Vector3 toScale, float duration,
                                                 const Fn& completeFunc) {
    return Tweens("DoScaleAction")
        .DoScaleAction(obj, toScale, duration, Action(completeFunc, "DoScaleAction completeFunc"));
}

tw::Ref<tw::Tween> LuaUtilHandler::DoRotateAction(tw::SceneObject* obj, tw::Vector3 toRotate, float duration,
                                                  const Fn& completeFunc) {
    return Tweens("DoRotateAction")
        .DoRotateAction(obj, toRotate, duration, Action(completeFunc, "DoRotateAction completeFunc"));
}

tw::Ref<tw::Sequence> LuaUtilHandler::DoJumpAction(tw::SceneObject* obj, tw::Vector3 endPos, float jumpPower,
                                                   int jumpNums, float jumpDuration, const Fn& completeFunc) {
    return Tweens("DoJumpAction")
        .DoJumpAction(obj, endPos, jumpPower, jumpNums, jumpDuration, Action(completeFunc, "DoJumpAction completeFunc"));
}

tw::Ref<tw::Tween> LuaUtilHandler::DoPunchAction(tw::SceneObject* obj, const std::string& mark, tw::Vector3 punch,
                                                 float duration, int vibrato, float elasticity, const Fn& completeFunc) {
    // mark is passed on unread, as in the shake and fade calls, so its meaning is up to the tween
    // manager.
    return Tweens("DoPunchAction")
        .DoPunchAction(obj, mark, punch, duration, vibrato, elasticity, Action(completeFunc, "DoPunchAction completeFunc"));
}

tw::Ref<tw::Tween> LuaUtilHandler::DoShakeAction(tw::SceneObject* obj, const std::string& mark, float duration,
                                                 float strength, int vibrato, float randomness, const Fn& completeFunc) {
    return Tweens("DoShakeAction")
        .DoShakeAction(obj, mark, duration, strength, vibrato, randomness,
                       Action(completeFunc, "DoShakeAction completeFunc"));
}

tw::Ref<tw::Tween> LuaUtilHandler::DOFadeAction(tw::SceneObject* obj, const std::string& mark, float endVal,
                                                float duration, const Fn& completeFunc) {
    return Tweens("DOFadeAction")
        .DOFadeAction(obj, mark, endVal, duration, Action(completeFunc, "DOFadeAction completeFunc"));
}

tw::Ref<tw::Sequence> LuaUtilHandler::DoSequenceAction(const Fn& completeFunc) {
    // Takes no target: the script gets a Sequence handle, and the completion action is all that is
    // handed over.
    return Tweens("DoSequenceAction").DoSequenceAction(Action(completeFunc, "DoSequenceAction completeFunc"));
}

}  // namespace M_Logic
