/*
 * Builds tweens on UI elements and plain values and sets the two defaults that tweens made later
 * start from. Each action checks its target, asks Tweens for the matching tween, sets unscaled
 * time and attaches the callbacks it was given. A required target that is null throws, while a UI
 * object of the wrong kind, an unknown mark or a missing component gives back an empty handle.
 * Text and slider tweens run by themselves and are killed at the end; the others wait, paused, for
 * the caller to play them and, under the defaults set here, stay alive until killed.
 */
#include "framework/tween/TweenMgr.h"

#include <stdexcept>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/TweenScheduler.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace M_Logic {

namespace {

using tw::Tweens;

// Turns a null target into an exception that names the action, before any tween is created. A null
// txt in DoTextAction gives "TweenMgr.DoTextAction: the text element is missing".
template <class T>
T* Required(T* target, const char* action, const char* what) {
    if (!target) throw std::invalid_argument(std::string("TweenMgr.") + action + ": the " + what + " is missing");
    return target;
}

// The transform actions work only on UI objects: the object's UI layout rectangle, or null.
tw::RectTransform* UiRect(tw::SceneObject* obj, const char* action) {
    // A null object throws here, but an object whose transform is not a RectTransform gives null
    // through the dynamic_cast. Callers must therefore test the result even though the object
    // itself was checked.
    return dynamic_cast<tw::RectTransform*>(Required(obj, action, "object")->GetTransform());
}

// Common rules: unscaled time, paused, then the completion callback when given.
tw::Ref<tw::Tween> Paused(tw::Tween& t, const TweenAction& completeFunc) {
    // Unscaled time keeps the tween moving while the game's time scale is zero, as in a paused
    // game.
    t.SetUpdate(true);
    t.Pause();
    // An empty std::function throws when it is called, so it must not be attached.
    if (completeFunc) t.OnComplete(completeFunc);
    return tw::Ref<tw::Tween>(&t);
}

}  // namespace

// Uses the manager's own runtime, or the current one when it has none. With neither, the
// scheduler's defaults stay as they were.
void TweenMgr::__OnInit() {
    tw::Runtime* rt = GetRuntime() ? GetRuntime() : tw::Runtime::Current();
    if (!rt) return;
    // The reference matters: the two assignments below must change the scheduler's own defaults,
    // not a copy.
    tw::TweenDefaults& d = tw::TweenScheduler::Of(*rt).defaults;
    d.autoKill = false;
    d.ease = tw::Ease::Linear;
}

void TweenMgr::DoTextAction(tw::Text* txt, const std::string& desc, float duration, bool richTextEnabled,
                            TweenAction completeFunc) {
    // The check runs while the arguments are evaluated, so a null text element throws before a
    // tween exists.
    auto& t = Tweens::TypeText(Required(txt, "DoTextAction", "text element"), desc, duration,
                               tw::TextTweenOptions{richTextEnabled});
    // Automatic kill is switched on explicitly because __OnInit turns it off by default, and the
    // caller gets no handle with which to kill this tween later.
    t.SetUpdate(true).SetAutoKill(true);
    if (completeFunc) t.OnComplete(std::move(completeFunc));
}

void TweenMgr::DoSliderAction(tw::Slider* slider, float endVal, float duration, TweenAction completeFunc) {
    auto& t = Tweens::SliderValue(Required(slider, "DoSliderAction", "slider"), endVal, duration, false);
    // Overrides the default set in __OnInit for the same reason as in DoTextAction: without a
    // handle, nobody else could end the tween's life.
    t.SetUpdate(true).SetAutoKill(true);
    if (completeFunc) t.OnComplete(std::move(completeFunc));
}

// Sweeps the fill amount back and forth. With the image at 1, endVal 0 and loops 2, the fill runs
// from 1 to 0 and then from 0 to 1. The clockwise flag flips after each of the two loops, so it
// ends as it began; an odd number of loops leaves it reversed.
tw::Ref<tw::Tween> TweenMgr::DoSkillCdAction(tw::Image* imgSkill, float endVal, float duration, int loops,
                                             TweenAction stepCompleteFunc, TweenAction completeFunc) {
    Required(imgSkill, "DoSkillCdAction", "image");
    // 1. the fill-amount tween; 2. unscaled time; 3. back-and-forth loops
    auto& t = Tweens::FillAmount(imgSkill, endVal, duration);
    t.SetUpdate(true);
    t.SetLoops(loops, tw::LoopType::Yoyo);
    // 4. after every loop: the clockwise flag flips, then the step function runs, so the moving
    // edge of a radial fill keeps turning one way from loop to loop
    tw::Ref<tw::Image> img(imgSkill);
    // The lambda holds a handle, not the raw pointer, because the image may be destroyed while the
    // tween lives. The flip is then skipped, but the step function still runs.
    t.OnStepComplete([img, stepCompleteFunc] {
        if (auto* i = img.Get()) i->fillClockwise = !i->fillClockwise;
        if (stepCompleteFunc) stepCompleteFunc();
    });
    // 5. paused; 6. the completion callback; 7. the handle
    t.Pause();
    if (completeFunc) t.OnComplete(std::move(completeFunc));
    return tw::Ref<tw::Tween>(&t);
}

// Works on plain numbers without a target object, so there is nothing to check and the handle is
// never empty for lack of a target.
tw::Ref<tw::Tween> TweenMgr::DoToFloatAction(float fromVal, float toVal, float duration, TweenFloatAction changeFunc,
                                             TweenAction completeFunc) {
    auto& t = Tweens::Float(fromVal, toVal, duration, changeFunc ? changeFunc : TweenFloatAction());
    return Paused(t, completeFunc);
}

tw::Ref<tw::Tween> TweenMgr::DoToVectorAction(tw::Vector3 fromVal, tw::Vector3 toVal, float duration,
                                              TweenAction changeFunc, TweenAction completeFunc) {
    // The captured vector: the tween reads its start from it and writes every step back.
    auto value = std::make_shared<tw::Vector3>(fromVal);
    // Both lambdas share one heap vector. A local variable would be gone once this method returns,
    // while the tween goes on calling them.
    auto& t = Tweens::To<tw::Vector3>([value] { return *value; }, [value](const tw::Vector3& v) { *value = v; },
                                      toVal, duration);
    t.SetUpdate(true);
    t.Pause();
    if (changeFunc) t.OnUpdate(std::move(changeFunc));
    if (completeFunc) t.OnComplete(std::move(completeFunc));
    return tw::Ref<tw::Tween>(&t);
}

tw::Ref<tw::Tween> TweenMgr::DoMoveAction(tw::SceneObject* obj, tw::Vector3 toPos, float duration,
                                          TweenAction completeFunc) {
    auto* rect = UiRect(obj, "DoMoveAction");
    // The object exists but is not a UI object: no tween is made and completeFunc will never run.
    // The scale, rotate, jump, punch and shake actions do the same.
    if (!rect) return {};
    return Paused(Tweens::LocalMove(rect, toPos, duration, false), completeFunc);
}

tw::Ref<tw::Tween> TweenMgr::DoScaleAction(tw::SceneObject* obj, tw::Vector3 toScale, float duration,
                                           TweenAction completeFunc) {
    auto* rect = UiRect(obj, "DoScaleAction");
    if (!rect) return {};
    return Paused(Tweens::LocalScale(rect, toScale, duration), completeFunc);
}

tw::Ref<tw::Tween> TweenMgr::DoRotateAction(tw::SceneObject* obj, tw::Vector3 toRotate, float duration,
                                            TweenAction completeFunc) {
    auto* rect = UiRect(obj, "DoRotateAction");
    if (!rect) return {};
    return Paused(Tweens::Rotate(rect, toRotate, duration, tw::RotateMode::Fast), completeFunc);
}

tw::Ref<tw::Sequence> TweenMgr::DoJumpAction(tw::SceneObject* obj, tw::Vector3 endPos, float jumpPower, int jumpNums,
                                             float jumpDuration, TweenAction completeFunc) {
    auto* rect = UiRect(obj, "DoJumpAction");
    if (!rect) return {};
    auto& s = Tweens::LocalJump(rect, endPos, jumpPower, jumpNums, jumpDuration, false);
    // Set up by hand rather than through Paused, which would attach completeFunc as the completion
    // callback.
    s.SetUpdate(true);
    s.Pause();
    // The completion function is the sequence's last step, not its completion callback.
    if (completeFunc) s.AppendCallback(std::move(completeFunc));
    return tw::Ref<tw::Sequence>(&s);
}

tw::Ref<tw::Tween> TweenMgr::DoPunchAction(tw::SceneObject* obj, const std::string& mark, tw::Vector3 punch,
                                           float duration, int vibrato, float elasticity, TweenAction completeFunc) {
    auto* rect = UiRect(obj, "DoPunchAction");
    if (!rect) return {};
    tw::Tween* t = nullptr;
    // The mark is compared exactly, including case: "position" matches nothing, so the handle
    // comes back empty and completeFunc is dropped.
    if (mark == "Position") {
        t = &Tweens::PunchPosition(rect, punch, duration, vibrato, elasticity, false);
    } else if (mark == "Rotation") {
        t = &Tweens::PunchRotation(rect, punch, duration, vibrato, elasticity);
    } else if (mark == "Scale") {
        t = &Tweens::PunchScale(rect, punch, duration, vibrato, elasticity);
    }
    if (!t) return {};
    return Paused(*t, completeFunc);
}

tw::Ref<tw::Tween> TweenMgr::DoShakeAction(tw::SceneObject* obj, const std::string& mark, float duration,
                                           float strength, int vibrato, float randomness, TweenAction completeFunc) {
    auto* rect = UiRect(obj, "DoShakeAction");
    if (!rect) return {};
    // One strength serves all three axes: 5 becomes {5, 5, 5}.
    tw::Vector3 s{strength, strength, strength};
    tw::Tween* t = nullptr;
    if (mark == "Position") {
        t = &Tweens::ShakePosition(rect, duration, s, vibrato, randomness, true, false);
    } else if (mark == "Rotation") {
        t = &Tweens::ShakeRotation(rect, duration, s, vibrato, randomness, true);
    } else if (mark == "Scale") {
        t = &Tweens::ShakeScale(rect, duration, s, vibrato, randomness, true);
    }
    if (!t) return {};
    return Paused(*t, completeFunc);
}

tw::Ref<tw::Tween> TweenMgr::DOFadeAction(tw::SceneObject* obj, const std::string& mark, float endVal, float duration,
                                          TweenAction completeFunc) {
    // Only the object is required here, not a UI rectangle, because the fade works on a component
    // looked up by mark.
    Required(obj, "DOFadeAction", "object");
    // The named component is taken without further checks; a missing one makes no tween.
    tw::Tween* t = nullptr;
    if (mark == "Image") {
        if (auto* g = obj->GetComponent<tw::Image>()) t = &Tweens::Fade(g, endVal, duration);
    } else if (mark == "Text") {
        if (auto* g = obj->GetComponent<tw::Text>()) t = &Tweens::Fade(g, endVal, duration);
    } else if (mark == "Graphic") {
        if (auto* g = obj->GetComponent<tw::Graphic>()) t = &Tweens::Fade(g, endVal, duration);
    } else if (mark == "CanvasGroup") {
        if (auto* g = obj->GetComponent<tw::CanvasGroup>()) t = &Tweens::Fade(g, endVal, duration);
    }
    // Reached for an unknown mark as well as for a missing component; the caller can't tell the
    // two apart from the empty handle.
    if (!t) return {};
    return Paused(*t, completeFunc);
}

tw::Ref<tw::Sequence> TweenMgr::DoSequenceAction(TweenAction completeFunc) {
    auto& s = Tweens::NewSequence();
    // Used only for its settings. The handle it returns is typed as a plain tween, so a Sequence
    // handle is made below to let the caller add steps.
    Paused(s, completeFunc);
    return tw::Ref<tw::Sequence>(&s);
}

}  // namespace M_Logic
