// The tween actions, the tweening package and the animation components as scripts see them:
// handles that carry every operation, script functions as callbacks, safe killed handles.
#include <gtest/gtest.h>

#include "LuaBridgeFixture.h"
#include "engine/anim/Animator.h"
#include "engine/tween/TweenScheduler.h"
#include "framework/core/G.h"
#include "framework/tween/AnimatorEvent.h"
#include "framework/tween/TweenTool.h"
#include "framework/ui/LayerMgr.h"

namespace twtest {
namespace {

// Runs tweens, sequences and animation events from Lua in fixed time steps and compares the values
// and callback order they produce. SetUp loads a panel and defines note(), whose functions append
// a word to the Lua table seen. Tests build handles in one chunk, advance time with Frames() and
// then read the words back through Seen(). Because the handles and the table are Lua globals, they
// last from chunk to chunk within a test.
class TweenLuaTest : public LuaBridgeTest {
protected:
    // Boot() must come first, since Run() needs the Lua state. The function made by note() ignores
    // its arguments, so it fits callbacks of different signatures.
    void SetUp() override {
        Boot();
        Run("U = M_Logic.LuaUtilHandler; R = M_Logic.LuaResHandler\n"
            "R.AddUIPrefab('Panel', _GLayer.First, function(p) panel = p end)\n"
            "seen = {}\n"
            "function note(what) return function(...) seen[#seen + 1] = what end end");
    }
    // Frames of 1/8 s (exact, so script-visible times add up).
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Runtime().Step(0.125f);
    }
    std::string Seen() { return Eval<std::string>("table.concat(seen, ',')"); }
};

// The two frames before Play() deliver no value, which shows that the handle starts paused. After
// it, 0.5 s takes four frames, at progress 0.25, 0.5, 0.75 and 1; InQuad squares these into
// 0.0625, 0.25, 0.5625 and 1.
TEST_F(TweenLuaTest, ActionsReturnPausedHandlesThatCarryTheTweenOperations) {
    Run("values = {}\n"
        "h = U.DoToFloatAction(0, 1, 0.5, function(v) values[#values + 1] = v end, note('done'))\n"
        "assert(h:IsPlaying() == false and h:IsActive() and not h:IsNull())\n"
        "same = (h:SetEase(Tween.Ease.InQuad) == h)");
    EXPECT_TRUE(Eval<bool>("same"));
    Frames(2);
    EXPECT_EQ(Eval<int>("#values"), 0);
    Run("h:Play()");
    Frames(4);
    EXPECT_EQ(Eval<std::string>("table.concat(values, ' ')"), "0.0625 0.25 0.5625 1");
    EXPECT_EQ(Seen(), "done");
    EXPECT_FLOAT_EQ(Eval<float>("h:Elapsed()"), 0.5f);
    EXPECT_TRUE(Eval<bool>("h:IsComplete() and h:IsActive()"));  // no automatic kill
    Run("h:PlayBackwards()");
    Frames(4);
    EXPECT_EQ(Eval<float>("values[#values]"), 0);
}

// Kill(true) completes the tween before killing it, hence done and then kill. The later calls on
// the dead handle add no further words, and its duration reads as 0.
TEST_F(TweenLuaTest, AKilledHandleIsSafeToUseAndReadsAsNull) {
    Run("h = U.DoToFloatAction(0, 1, 1, nil, note('done')):OnKill(note('kill'))\n"
        "h:Play(); h:Kill(true)");
    EXPECT_EQ(Seen(), "done,kill");
    Run("h:Play(); h:Restart(); h:Goto(0.5); h:SetLoops(3, Tween.LoopType.Yoyo); h:Complete(); h:Kill()");
    EXPECT_TRUE(Eval<bool>("h:IsNull() and IsNull(h) and not h:IsActive() and not h:IsPlaying()"));
    EXPECT_EQ(Eval<float>("h:Duration()"), 0);
    EXPECT_EQ(Seen(), "done,kill");
}

TEST_F(TweenLuaTest, ASequenceOfActionsCallbacksIntervalsAndYoyoLoops) {
    Run("ok = U.GetChildByName(panel, 'Ok')\n"
        "tr = U.GetComponentByName(ok, 'Transform')\n"
        "tr.localPosition = Engine.Vector3(0, 0, 0)\n"
        "s = U.DoSequenceAction(note('complete'))\n"
        "s:Append(U.DoMoveAction(ok, Engine.Vector3(100, 0, 0), 0.5, nil))\n"
        " :AppendCallback(note('moved'))\n"
        " :AppendInterval(0.25)\n"
        " :Append(U.DOFadeAction(ok, 'Image', 0, 0.25, nil))\n"
        " :SetLoops(2, Tween.LoopType.Yoyo)\n"
        " :OnStepComplete(note('step'))\n"
        "s:Play()");
    Frames(2);
    EXPECT_FLOAT_EQ(Eval<float>("tr.localPosition.x"), 50);
    EXPECT_EQ(Seen(), "");
    Frames(2);
    EXPECT_EQ(Seen(), "moved");
    Frames(4);  // 1 s: the end of the first loop, faded out
    EXPECT_EQ(Seen(), "moved,step");
    EXPECT_FLOAT_EQ(Eval<float>("U.GetComponentByName(ok, 'Image').color.a"), 0);
    Frames(4);  // back through the callback
    EXPECT_EQ(Seen(), "moved,step,moved");
    Frames(4);
    EXPECT_EQ(Seen(), "moved,step,moved,step,complete");
    EXPECT_FLOAT_EQ(Eval<float>("tr.localPosition.x"), 0);
    EXPECT_FLOAT_EQ(Eval<float>("U.GetComponentByName(ok, 'Image').color.a"), 1);
}

// The property name is case-sensitive: 'position' makes no tween, while 'Position' does. When
// nothing is made, the completion callback is not called either, so seen stays empty.
TEST_F(TweenLuaTest, ActionsThatMakeNothingReturnNil) {
    Run("title = U.GetChildByName(panel, 'Title')\n"
        "assert(U.DoPunchAction(title, 'position', Engine.Vector3(1, 1, 1), 1, 5, 1, note('x')) == nil)\n"
        "assert(U.DOFadeAction(title, 'Image', 0, 1, note('x')) == nil)\n"
        "assert(U.DoPunchAction(title, 'Position', Engine.Vector3(1, 1, 1), 1, 5, 1, nil) ~= nil)");
    EXPECT_EQ(Seen(), "");
    RunLogging("ok_, err = pcall(U.DoMoveAction, nil, Engine.Vector3(1, 1, 1), 1, nil)");
    EXPECT_NE(Eval<std::string>("tostring(err)").find("the object is missing"), std::string::npos);
}

// Both tweens finish in the same two frames. The counts are lower bounds because the failing
// setter may be called in more than one frame.
TEST_F(TweenLuaTest, AnErrorInACallbackIsLoggedWithItsTracebackAndTheOthersGoOn) {
    Run("a = U.DoToFloatAction(0, 1, 0.25, function(v) error('boom') end, nil); a:Play()\n"
        "b = U.DoToFloatAction(0, 1, 0.25, nil, note('b done')); b:Play()");
    Frames(2);
    EXPECT_EQ(Seen(), "b done");
    EXPECT_GE(log.Count("boom"), 1u);
    EXPECT_GE(log.Count("stack traceback"), 1u);
}

// The sequence advances without a Play() call, unlike the action handles. Four frames (0.5 s)
// bring x to 4; after 16 frames (2 s) the incremental second loop has continued from 8 to 16.
TEST_F(TweenLuaTest, ThePackageOwnTweensAndEnumerations) {
    Run("x = 0\n"
        "t = Tween.Float(0, 8, 1, function(v) x = v end):SetEase(Tween.Ease.Linear):SetLoops(2, Tween.LoopType.Incremental)\n"
        "seq = Tween.Sequence():Append(t):InsertCallback(0.5, note('half'))\n"
        "assert(Tween.Ease.OutBounce ~= nil and Tween.RotateMode.FastBeyond360 ~= nil and Tween.PathType.CatmullRom ~= nil)");
    Frames(4);
    EXPECT_EQ(Eval<float>("x"), 4);
    EXPECT_EQ(Seen(), "half");
    Frames(12);
    EXPECT_EQ(Eval<float>("x"), 16);
    // The tween manager's defaults hold for every tween: no automatic kill.
    EXPECT_TRUE(Eval<bool>("seq:IsComplete() and not IsNull(seq)"));
    // Killing the sequence also kills the tween nested in it, so both handles read as null.
    Run("seq:Kill()");
    EXPECT_TRUE(Eval<bool>("IsNull(seq) and IsNull(t)"));
}

// The controller is owned by this test's unique_ptr, which keeps it alive while the animator
// plays. A listener for the unknown clip 'nope' adds no entry, so the list holds two. Five frames
// cover 0.625 s, enough to pass the end of the 0.5 s clip.
TEST_F(TweenLuaTest, AnimatorEventAndTweenToolAreReachedByName) {
    tw::SceneObject* panel = _G::layerMgr->GetUIPrefab("Panel");
    ASSERT_TRUE(panel);
    auto controller = std::make_unique<tw::AnimatorController>("ctl");
    controller->AddClip("attack", 0.5f);
    auto* anim = panel->AddComponent<tw::Animator>();
    anim->controller = tw::Ref<tw::AnimatorController>(controller.get());
    panel->AddComponent<M_Component::AnimatorEvent>();
    panel->AddComponent<M_Component::TweenTool>();
    Run("ev = U.GetComponentByName(panel, 'AnimatorEvent')\n"
        "k1 = ev:AddEventListener('attack', 0.25, note('hit'))\n"
        "k2 = ev:AddAnimationCompleteEventListener('attack', note('end'))\n"
        "assert(ev:AddEventListener('nope', 0.25, note('x')) == '')\n"
        "assert(k1 == 'attack_0' and k2 == 'attack_1' and #ev.evtList == 2)\n"
        "tool = U.GetComponentByName(panel, 'TweenTool')\n"
        "tool:PlayOpenWindowAnim(note('opened'), true)\n"
        "U.GetComponentByName(panel, 'Animator'):Play('attack')");
    Frames(5);
    EXPECT_EQ(Seen(), "opened,hit,end");
    // The key removes the first listener and the clip name clears the remaining one; a further
    // frame then runs with an empty list.
    Run("ev:RemoveEventListener(k1); ev:ClearEventListener('attack'); assert(#ev.evtList == 0)");
    Frames(1);
}

}  // namespace
}  // namespace twtest
