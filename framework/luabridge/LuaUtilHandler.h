#pragma once
// LuaUtilHandler: the scripts' toolbox for UI objects. Every operation takes a scene object and
// is safe with a missing object or one that lacks the UI element it acts on: setters then do
// nothing and getters return an empty value, except the placement operations
// (SetAnchoredPosition, GetAnchoredPosition, SetScale), for which a missing object is an error.
#include <string>

#include "engine/core/Component.h"
#include "engine/maths/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/lua/LuaRef.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace tw {
class Image;
class Slider;
class Text;
}  // namespace tw

namespace M_Logic {

class LuaUtilHandler {
public:
    static void SetActive(tw::SceneObject* mObj, bool mActive);

    // Of the object's UI rectangle; an object without one is left alone and reads (0, 0).
    static void SetAnchoredPosition(tw::SceneObject* mObj, float mx, float my);
    static tw::Vector2 GetAnchoredPosition(tw::SceneObject* mObj);
    static void SetScale(tw::SceneObject* mObj, float mScale);
    static void SetScale(tw::SceneObject* mObj, float mx, float my, float mz);

    static void SetText(tw::SceneObject* mObj, const std::string& mTxt);
    static void SetTextColor(tw::SceneObject* mObj, const tw::Color& mColor);
    // The empty string when the object or its text element is missing.
    static const std::string& GetText(tw::SceneObject* mObj);
    static void SetInputText(tw::SceneObject* mObj, const std::string& mTxt);
    static const std::string& GetInputText(tw::SceneObject* mObj);
    static void SetSliderValue(tw::SceneObject* mObj, float mValue);
    static void SetImageColor(tw::SceneObject* mObj, const tw::Color& mColor);

    // Shows the sprite "atlas/sprite" from the sprite bundle named by the part before the last
    // "/"; with mSetNative the image then takes the sprite's pixel size. Applied when the bundle is
    // in (at once when it is loaded already).
    static void SetImage(tw::SceneObject* mObj, const std::string& mPicName, bool mSetNative);
    // Shows the main texture of the texture bundle mPicName; mSetNative has no effect.
    static void SetRawImage(tw::SceneObject* mObj, const std::string& mPicName, bool mSetNative);

    // The child found by name or "/" path, or nothing.
    static tw::SceneObject* GetChildByName(tw::SceneObject* mObj, const std::string& mChildName);
    // The component chosen by a name of the table in the .cpp (exact case); nothing for a missing
    // object, an unknown name or a missing component.
    static tw::Component* GetComponentByName(tw::SceneObject* mObj, const std::string& mComName);

    // Tween actions: each script function that is not nil becomes the callback kind the tween
    // manager's action of the same name expects (completion and step functions are called without
    // arguments, DoToFloatAction's change function with the value, DoToVectorAction's without);
    // the action runs on _G.tweenMgr and its handle is returned (empty where it makes none).
    using Fn = tw::LuaFunction;
    static void DoTextAction(tw::Text* txt, const std::string& desc, float duration, bool richTextEnabled,
                             const Fn& completeFunc);
    static void DoSliderAction(tw::Slider* slider, float endVal, float duration, const Fn& completeFunc);
    static tw::Ref<tw::Tween> DoSkillCdAction(tw::Image* imgSkill, float endVal, float duration, int loops,
                                              const Fn& stepCompleteFunc, const Fn& completeFunc);
    static tw::Ref<tw::Tween> DoToFloatAction(float fromVal, float toVal, float duration, const Fn& changeFunc,
                                              const Fn& completeFunc);
    static tw::Ref<tw::Tween> DoToVectorAction(tw::Vector3 fromVal, tw::Vector3 toVal, float duration,
                                               const Fn& changeFunc, const Fn& completeFunc);
    static tw::Ref<tw::Tween> DoMoveAction(tw::SceneObject* obj, tw::Vector3 toPos, float duration,
                                           const Fn& completeFunc);
    static tw::Ref<tw::Tween> DoScaleAction(tw::SceneObject* obj, tw::Vector3 toScale, float duration,
                                            const Fn& completeFunc);
    static tw::Ref<tw::Tween> DoRotateAction(tw::SceneObject* obj, tw::Vector3 toRotate, float duration,
                                             const Fn& completeFunc);
    static tw::Ref<tw::Sequence> DoJumpAction(tw::SceneObject* obj, tw::Vector3 endPos, float jumpPower,
                                              int jumpNums, float jumpDuration, const Fn& completeFunc);
    static tw::Ref<tw::Tween> DoPunchAction(tw::SceneObject* obj, const std::string& mark, tw::Vector3 punch,
                                            float duration, int vibrato, float elasticity, const Fn& completeFunc);
    static tw::Ref<tw::Tween> DoShakeAction(tw::SceneObject* obj, const std::string& mark, float duration,
                                            float strength, int vibrato, float randomness, const Fn& completeFunc);
    static tw::Ref<tw::Tween> DOFadeAction(tw::SceneObject* obj, const std::string& mark, float endVal,
                                           float duration, const Fn& completeFunc);
    static tw::Ref<tw::Sequence> DoSequenceAction(const Fn& completeFunc);
};

}  // namespace M_Logic
