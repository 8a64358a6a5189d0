// TweenMgr's actions: paused handles on unscaled time, the UI-rectangle rule, the marks, the
// callback kinds.
#include <gmock/gmock.h>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/TweenScheduler.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/tween/Tweens.h"
#include "framework/tween/TweenMgr.h"

using M_Logic::TweenMgr;
using tw::Vector3;

namespace {

// Creates a TweenMgr and two targets: ui has a RectTransform and plain has none, which decides
// whether the transform actions accept them. Time moves only through Step(), whose usual step of
// 0.125 is exact in binary, so eight steps make exactly one second and many values can be compared
// without a tolerance.
class TweenMgrTest : public ::testing::Test {
protected:
    TweenMgrTest() {
        mgr = rt.ActiveScene().CreateObject("TweenMgr")->AddComponent<TweenMgr>();
        // Must run before the actions: it turns off automatic killing and sets the linear ease, on
        // which the halfway values in these tests depend.
        mgr->DoInit();
        ui = rt.ActiveScene().CreateObject("ui");
        rect = ui->AddComponent<tw::RectTransform>();
        plain = rt.ActiveScene().CreateObject("plain");
        // With a scale of 0 a tween on scaled time would never advance, so any movement seen in
        // these tests comes from unscaled time.
        rt.SetTimeScale(0);  // the actions run on unscaled time
    }
    void Step(int frames, float dt = 0.125f) {
        for (int i = 0; i < frames; ++i) rt.Step(dt);
    }
    M_Logic::TweenAction Count(int& n) {
        // Captures the counter by reference, so the counter must outlive the frames in which the
        // callback can run.
        return [&n] { ++n; };
    }

    tw::Runtime rt;
    TweenMgr* mgr;
    tw::SceneObject* ui;
    tw::RectTransform* rect;
    tw::SceneObject* plain;
};

TEST_F(TweenMgrTest, InitSetsNoAutoKillAndTheLinearEase) {
    const tw::TweenDefaults& d = tw::TweenScheduler::Of(rt).defaults;
    EXPECT_FALSE(d.autoKill);
    EXPECT_EQ(d.ease, tw::Ease::Linear);
}

TEST_F(TweenMgrTest, HandlesWaitUntilPlayedAndRestartAfterCompleting) {
    auto* img = ui->AddComponent<tw::Image>();
    auto* group = ui->AddComponent<tw::CanvasGroup>();
    struct Case {
        const char* name;
        // A function rather than a finished tween, so each action is created when its turn comes
        // and starts from the state the previous cases left.
        std::function<tw::Tween*()> make;
        std::function<float()> read;  // moves from 0 (or 1) at the start
    };
    const Case cases[] = {
        {"move", [&] { return mgr->DoMoveAction(ui, {8, 0, 0}, 1, nullptr).Get(); },
         [&] { return rect->localPosition.x; }},
        {"scale", [&] { return mgr->DoScaleAction(ui, {3, 3, 3}, 1, nullptr).Get(); },
         [&] { return rect->localScale.x; }},
        {"fade", [&] { return mgr->DOFadeAction(ui, "CanvasGroup", 0, 1, nullptr).Get(); },
         [&] { return group->alpha; }},
        {"cool-down", [&] { return mgr->DoSkillCdAction(img, 0, 1, 1, nullptr, nullptr).Get(); },
         [&] { return img->FillAmount(); }},
        {"jump", [&] { return mgr->DoJumpAction(ui, {-6, 0, 0}, 2, 1, 1, nullptr).Get(); },
         [&] { return rect->localPosition.x; }},
    };
    for (const auto& c : cases) {
        // The reference tests false once its tween is gone, which is how the check after
        // completion tells a finished tween from a killed one.
        tw::Ref<tw::Tween> t(c.make());
        ASSERT_TRUE(t) << c.name;
        // Read rather than assumed: "jump" starts at the x where "move" left the same rectangle.
        float start = c.read();
        // Half a second passes while the handle is still paused.
        Step(4);
        EXPECT_EQ(c.read(), start) << c.name << ": moved before it was played";
        t->Play();
        Step(8);
        float end = c.read();
        EXPECT_NE(end, start) << c.name;
        ASSERT_TRUE(t) << c.name << ": killed on completion";
        t->Restart();
        // No frame is stepped in between: Restart itself puts the start value back.
        EXPECT_EQ(c.read(), start) << c.name;
        Step(8);
        EXPECT_EQ(c.read(), end) << c.name;
        // Finished tweens are not killed automatically here, so each case ends its own before the
        // next one uses the same object.
        t->Kill();
    }
}

TEST_F(TweenMgrTest, TransformActionsNeedAUiRectangleAndPunchAndShakeAnExactMark) {
    int completes = 0;
    // A refused action returns an empty handle. The counter is passed to the refused calls to show
    // that their completion runs neither at once nor later.
    EXPECT_FALSE(mgr->DoMoveAction(plain, {1, 1, 1}, 0.5f, Count(completes)));
    EXPECT_FALSE(mgr->DoScaleAction(plain, {1, 1, 1}, 0.5f, Count(completes)));
    EXPECT_FALSE(mgr->DoRotateAction(plain, {1, 1, 1}, 0.5f, Count(completes)));
    EXPECT_FALSE(mgr->DoJumpAction(plain, {1, 1, 1}, 1, 1, 0.5f, Count(completes)));
    EXPECT_FALSE(mgr->DoPunchAction(plain, "Position", {1, 1, 1}, 0.5f, 5, 1, Count(completes)));
    EXPECT_FALSE(mgr->DoShakeAction(plain, "Position", 0.5f, 1, 5, 90, Count(completes)));
    // Marks are compared exactly, including case, so even on a valid rectangle these select
    // nothing.
    for (const char* mark : {"position", "POSITION", "Alpha", ""}) {
        EXPECT_FALSE(mgr->DoPunchAction(ui, mark, {1, 1, 1}, 0.5f, 5, 1, Count(completes))) << mark;
        EXPECT_FALSE(mgr->DoShakeAction(ui, mark, 0.5f, 1, 5, 90, Count(completes))) << mark;
    }
    for (const char* mark : {"Position", "Rotation", "Scale"}) {
        EXPECT_TRUE(mgr->DoPunchAction(ui, mark, {1, 1, 1}, 0.5f, 5, 1, nullptr)) << mark;
        EXPECT_TRUE(mgr->DoShakeAction(ui, mark, 0.5f, 1, 5, 90, nullptr)) << mark;
    }
    // One second, twice the duration given above, so a completion that had been scheduled would
    // have run.
    Step(8);
    EXPECT_EQ(completes, 0);
    // A null object is treated differently from an unsuitable one: it throws instead of giving an
    // empty handle.
    EXPECT_THROW(mgr->DoMoveAction(nullptr, {}, 1, nullptr), std::invalid_argument);
}

TEST_F(TweenMgrTest, FadesTheAlphaOfTheNamedComponentOnly) {
    auto* img = ui->AddComponent<tw::Image>();
    auto* textObj = rt.ActiveScene().CreateObject("text");
    auto* text = textObj->AddComponent<tw::Text>();
    auto* group = ui->AddComponent<tw::CanvasGroup>();
    int completes = 0;
    mgr->DOFadeAction(ui, "CanvasGroup", 0.5f, 1, Count(completes))->Play();
    // "Graphic" reaches the text component's colour here, while "Text" below is refused on an
    // object that has only an image.
    mgr->DOFadeAction(textObj, "Graphic", 0, 1, nullptr)->Play();
    EXPECT_FALSE(mgr->DOFadeAction(ui, "Text", 0, 1, Count(completes)));     // no text on it
    EXPECT_FALSE(mgr->DOFadeAction(ui, "canvasgroup", 0, 1, Count(completes)));
    Step(4);
    // Halfway from 1 to 0.5 is 0.75; the text, on its way from 1 to 0, is at 0.5.
    EXPECT_FLOAT_EQ(group->alpha, 0.75f);
    EXPECT_FLOAT_EQ(img->color.a, 1);  // the image's colour is not touched
    EXPECT_FLOAT_EQ(text->color.a, 0.5f);
    Step(4);
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenMgrTest, SkillCdFlipsTheClockwiseFlagBeforeEachStepAndCompletesOnce) {
    auto* img = ui->AddComponent<tw::Image>();
    img->SetFillAmount(0);
    std::vector<bool> flagAtStep;
    std::vector<float> fills;
    int completes = 0;
    auto t = mgr->DoSkillCdAction(
        img, 1, 0.5f, 3, [&] { flagAtStep.push_back(img->fillClockwise); }, Count(completes));
    t->Play();
    for (int i = 0; i < 8; ++i) {
        Step(1, 0.25f);
        fills.push_back(img->FillAmount());
    }
    EXPECT_EQ(flagAtStep, (std::vector<bool>{false, true, false}));
    // Three legs of 0.5 seconds, two frames each, run forwards, back and forwards again: 0 to 1, 1
    // to 0, 0 to 1. They end at 1.5 seconds, and the last two frames leave the value at 1.
    EXPECT_EQ(fills, (std::vector<float>{0.5f, 1, 0.5f, 0, 0.5f, 1, 1, 1}));
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenMgrTest, FreeValuesCallTheirChangeFunctions) {
    std::vector<float> floats;
    int vectorChanges = 0, completes = 0;
    mgr->DoToFloatAction(2, 4, 0.5f, [&](float v) { floats.push_back(v); }, Count(completes))->Play();
    // A missing change function is accepted; the tween still runs and completes.
    auto silent = mgr->DoToFloatAction(0, 1, 0.25f, nullptr, Count(completes));
    silent->Play();
    mgr->DoToVectorAction({0, 0, 0}, {1, 2, 3}, 0.5f, [&] { ++vectorChanges; }, nullptr)->Play();
    Step(6);
    // From 2 to 4 in four frames is 0.5 a frame. The start value 2 is not reported, and the two
    // frames after the end add no calls.
    EXPECT_EQ(floats, (std::vector<float>{2.5f, 3, 3.5f, 4}));
    EXPECT_EQ(vectorChanges, 4);  // once after every step, without the value
    EXPECT_EQ(completes, 2);
}

TEST_F(TweenMgrTest, JumpRunsItsCompletionAsTheSequencesLastStep) {
    std::vector<float> atComplete;
    auto s = mgr->DoJumpAction(ui, {10, 0, 0}, 5, 2, 1, [&] { atComplete.push_back(rect->localPosition.x); });
    ASSERT_TRUE(s);
    EXPECT_TRUE(s->IsSequence());
    // The duration covers the whole sequence, so the completion is due on the eighth frame and not
    // on the seventh.
    EXPECT_FLOAT_EQ(s->Duration(), 1);
    s->Play();
    Step(7);
    EXPECT_TRUE(atComplete.empty());
    Step(1);
    // The callback already reads the final position, so the move's last value is written before
    // the completion step runs.
    EXPECT_THAT(atComplete, ::testing::ElementsAre(10));
}

TEST_F(TweenMgrTest, TextAndSliderStartAtOnceAndKillThemselves) {
    auto* text = ui->AddComponent<tw::Text>();
    auto* slider = plain->AddComponent<tw::Slider>();
    int completes = 0;
    // No Play() call follows: these two actions run as soon as they are created, unlike the paused
    // handles elsewhere.
    mgr->DoTextAction(text, "<b>abcd</b>", 1, true, Count(completes));
    mgr->DoSliderAction(slider, 1, 1, Count(completes));
    Step(4);
    // Half of the four visible letters. The tags are not counted as letters, and the closing tag
    // is present at each partial length shown.
    EXPECT_EQ(text->text, "<b>ab</b>");
    EXPECT_FLOAT_EQ(slider->Value(), 0.5f);
    Step(4);
    EXPECT_EQ(completes, 2);
    // They are gone from the scheduler even though DoInit turned off automatic killing by default,
    // so these actions must arrange their own end.
    EXPECT_EQ(tw::TweenScheduler::Of(rt).ActiveCount(), 0);
}

TEST_F(TweenMgrTest, SequencesComePausedWithTheirCompletion) {
    int completes = 0;
    auto s = mgr->DoSequenceAction(Count(completes));
    float x = 0;
    // Entries can be added after the sequence was created with its completion. The tween and the
    // pause take 0.75 seconds, which is six frames.
    s->Append(tw::Tweens::Float(0, 1, 0.5f, [&](float v) { x = v; })).AppendInterval(0.25f);
    // Frames stepped before Play() use up none of the sequence's time.
    Step(2);
    EXPECT_EQ(x, 0);
    s->Play();
    Step(6);
    EXPECT_EQ(x, 1);
    EXPECT_EQ(completes, 1);
}

}  // namespace
