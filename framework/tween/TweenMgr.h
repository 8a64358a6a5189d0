#pragma once
// TweenMgr: the one place where the framework builds tweens for the Lua scripts (typed texts,
// slider values, cool-down sweeps, free floats and vectors, moves, scales, turns, jumps, punches,
// shakes and fades of UI objects, empty sequences). Every tween runs on unscaled time; all but
// DoTextAction and DoSliderAction hand their tween back paused. Scripts reach it through the
// LuaUtilHandler actions of the same names.
//
// Its init hook sets the package defaults: no automatic kill for tweens made from then on (a
// finished tween stays alive to be restarted, rewound or played backwards until it is killed),
// and the linear ease.
#include <functional>
#include <string>

#include "engine/maths/Math.h"
#include "engine/core/TypeName.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "framework/core/BaseManager.h"

namespace tw {
class Image;
class SceneObject;
class Slider;
class Text;
}  // namespace tw

namespace M_Logic {

// The callback kinds of the actions: without arguments (completion, step completion, vector
// change) and with one float (float change). An empty one is not attached.
using TweenAction = std::function<void()>;
using TweenFloatAction = std::function<void(float)>;

class TweenMgr : public M_Core::BaseManager {
public:
    TW_TYPE_NAME("M_Logic.TweenMgr")

    // Starts at once and is killed when complete; no handle.
    void DoTextAction(tw::Text* txt, const std::string& desc, float duration, bool richTextEnabled,
                      TweenAction completeFunc);
    void DoSliderAction(tw::Slider* slider, float endVal, float duration, TweenAction completeFunc);

    // Paused handles (empty where the action makes no tween).
    tw::Ref<tw::Tween> DoSkillCdAction(tw::Image* imgSkill, float endVal, float duration, int loops,
                                       TweenAction stepCompleteFunc, TweenAction completeFunc);
    tw::Ref<tw::Tween> DoToFloatAction(float fromVal, float toVal, float duration, TweenFloatAction changeFunc,
                                       TweenAction completeFunc);
    tw::Ref<tw::Tween> DoToVectorAction(tw::Vector3 fromVal, tw::Vector3 toVal, float duration,
                                        TweenAction changeFunc, TweenAction completeFunc);
    tw::Ref<tw::Tween> DoMoveAction(tw::SceneObject* obj, tw::Vector3 toPos, float duration, TweenAction completeFunc);
    tw::Ref<tw::Tween> DoScaleAction(tw::SceneObject* obj, tw::Vector3 toScale, float duration,
                                     TweenAction completeFunc);
    tw::Ref<tw::Tween> DoRotateAction(tw::SceneObject* obj, tw::Vector3 toRotate, float duration,
                                      TweenAction completeFunc);
    tw::Ref<tw::Sequence> DoJumpAction(tw::SceneObject* obj, tw::Vector3 endPos, float jumpPower, int jumpNums,
                                       float jumpDuration, TweenAction completeFunc);
    tw::Ref<tw::Tween> DoPunchAction(tw::SceneObject* obj, const std::string& mark, tw::Vector3 punch, float duration,
                                     int vibrato, float elasticity, TweenAction completeFunc);
    tw::Ref<tw::Tween> DoShakeAction(tw::SceneObject* obj, const std::string& mark, float duration, float strength,
                                     int vibrato, float randomness, TweenAction completeFunc);
    tw::Ref<tw::Tween> DOFadeAction(tw::SceneObject* obj, const std::string& mark, float endVal, float duration,
                                    TweenAction completeFunc);
    tw::Ref<tw::Sequence> DoSequenceAction(TweenAction completeFunc);

protected:
    void __OnInit() override;
};

}  // namespace M_Logic
