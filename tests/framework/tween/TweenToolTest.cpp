// TweenTool: timing of queued and parallel entries, control animations by sub-index, the
// positions of moves, the completion rules, authoring in templates.
#include <gmock/gmock.h>

#include "engine/core/Runtime.h"
#include "engine/core/SceneFile.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTypes.h"
#include "framework/tween/TweenTool.h"

using M_Component::AnimationType;
using M_Component::TweenPosInfo;
using M_Component::TweenTool;
using M_Component::WindowType;
using ::testing::ElementsAre;

namespace {

// Builds a window object with a TweenTool whose entries are filled in by each test. Child() makes
// targets, Scale() adds entries, and Step() advances a local clock together with the runtime so
// that Note() can record when a completion ran.
class TweenToolTest : public ::testing::Test {
protected:
    TweenToolTest() {
        tw::RegisterUiTypes();
        tw::TypeRegistry::Instance().Register<TweenTool>(TweenTool::kTypeName, "Behaviour");
        tw::EngineLog::SetEcho(false);
        // Collects messages of every kind, so a test that compares logs with an exact list also
        // fails on an unrelated message.
        _log = tw::EngineLog::Subscribe([this](const tw::LogMessage& m) { logs.push_back(m.text); });
        root = rt.ActiveScene().CreateObject("Window");
        root->AddComponent<tw::RectTransform>();
        tool = root->AddComponent<TweenTool>();
    }
    ~TweenToolTest() override {
        // The destructor body runs before the members are destroyed, so the callback is removed
        // while logs still exists.
        tw::EngineLog::Unsubscribe(_log);
        tw::EngineLog::SetEcho(true);
    }
    tw::RectTransform* Child(const std::string& name) {
        auto* o = root->CreateChild(name);
        return o->AddComponent<tw::RectTransform>();
    }
    // A scale entry of a child (scale 0 -> 1), the simplest entry to time.
    TweenPosInfo& Scale(tw::RectTransform* target, WindowType type, bool queue, float delay, float duration) {
        TweenPosInfo info;
        info.animatype = AnimationType::ToScale;
        info.windowType = type;
        info.targetObject = tw::Ref<tw::RectTransform>(target);
        info.IsQueue = queue;
        info.Delay = delay;
        info.Duration = duration;
        info.targetStartScale = {0, 0, 0};
        info.targetEndScale = {1, 1, 1};
        tool->tweenPosInfos.push_back(info);
        // Refers to the element inside the tool's list. Change the entry through it before adding
        // another one, as a growing list may move its elements.
        return tool->tweenPosInfos.back();
    }
    std::function<void()> Note(std::string what) {
        // The time is kept in rounded hundredths of a second, which hides the small errors of
        // adding up floats: 1.3 seconds is noted as "open@130".
        return [this, what] { seen.push_back(what + "@" + std::to_string(static_cast<int>(now * 100 + 0.5f))); };
    }
    void Step(int frames, float dt = 0.05f) {
        for (int i = 0; i < frames; ++i) {
            // The clock moves before the runtime does, so a callback that runs during the step
            // records the time at the step's end.
            now += dt;
            rt.Step(dt);
        }
    }

    tw::Runtime rt;
    tw::SceneObject* root;
    TweenTool* tool;
    float now = 0;
    std::vector<std::string> seen, logs;

private:
    int _log = 0;
};

TEST_F(TweenToolTest, ParallelEntriesCompleteAtTheLongestAndQueuedOnesAtTheirSum) {
    Scale(Child("a"), WindowType::OpenWindow, false, 0, 1);
    Scale(Child("b"), WindowType::OpenWindow, false, 0.5f, 0.8f);
    Scale(Child("c"), WindowType::CloseWindow, true, 0.2f, 0.5f);
    Scale(Child("d"), WindowType::CloseWindow, true, 0.2f, 0.5f);
    // Opening comes first because it pauses a close sequence that is already running; in this
    // order both run side by side.
    tool->PlayOpenWindowAnim(Note("open"), true);
    tool->PlayCloseWindowAnim(Note("close"), true);
    Step(40);
    // Open: the entries end at 0 + 1 = 1 and 0.5 + 0.8 = 1.3, and the later one counts. Close: 0.2
    // + 0.5 + 0.2 + 0.5 = 1.4.
    EXPECT_THAT(seen, ElementsAre("open@130", "close@140"));
    // The close sequence: a pause, a tween, a pause, a tween.
    EXPECT_EQ(root->Find("d")->GetTransform()->localScale, (tw::Vector3{1, 1, 1}));
}

TEST_F(TweenToolTest, OpeningPausesTheCloseSequenceButClosingLeavesTheOpenOneAlone) {
    auto* a = Child("a");
    auto* b = Child("b");
    Scale(a, WindowType::OpenWindow, true, 0, 1);
    Scale(b, WindowType::CloseWindow, true, 0, 1);
    tool->PlayCloseWindowAnim(Note("close"), false);
    Step(4);
    tool->PlayOpenWindowAnim(Note("open"), false);
    // Taken right after opening, so any later change would mean the close sequence is still
    // moving.
    float closing = b->localScale.x;
    Step(4);
    EXPECT_FLOAT_EQ(b->localScale.x, closing);  // paused
    EXPECT_FALSE(tool->closeWindowSeq->IsPlaying());
    tool->PlayCloseWindowAnim(Note("close"), false);
    Step(4);
    EXPECT_TRUE(tool->openWindowSeq->IsPlaying());
    // Eight frames of 0.05 have passed since opening, 0.4 of the one-second entry, so playing the
    // close animation in the middle neither paused nor restarted it.
    EXPECT_FLOAT_EQ(a->localScale.x, 0.4f);
}

TEST_F(TweenToolTest, InactiveTargetsAndToAllAlphaAreLeftOutAndNoEntriesCompleteAtOnce) {
    auto* off = Child("off");
    off->Owner()->SetActive(false);
    Scale(off, WindowType::OpenWindow, true, 0, 1);
    // Changed through the returned reference, before anything else is added to the list.
    Scale(Child("all"), WindowType::OpenWindow, true, 0, 1).animatype = AnimationType::ToAllAlpha;
    tool->PlayOpenWindowAnim(Note("open"), true);
    Step(1);
    // With both entries left out the sequence holds no duration, so the completion runs in the
    // first frame, at 0.05 seconds.
    EXPECT_THAT(seen, ElementsAre("open@5"));
    // The entry's start scale is 0, so a scale still at 1 shows that the start value was not
    // applied either.
    EXPECT_EQ(off->localScale, (tw::Vector3{1, 1, 1}));
}

TEST_F(TweenToolTest, ControlAnimationsRunTheirEntriesBySubIndexOneAfterAnother) {
    // Added out of order on purpose: playback has to sort by sub-index instead of following the
    // list. IsQueue is false as well, so running one after another does not depend on it here.
    for (int sub : {3, 1, 2}) {
        auto* t = Child("c" + std::to_string(sub));
        TweenPosInfo& info = Scale(t, WindowType::ControllWindow, false, 0, 0.25f);
        info.AnimIndex = 7;
        info.AnimSubIndex = sub;
    }
    tool->PlayControllWindowAnim(7, Note("done"), false);
    auto scale = [&](int sub) { return root->Find("c" + std::to_string(sub))->GetTransform()->localScale.x; };
    Step(1, 0.125f);  // half of sub-index 1
    EXPECT_FLOAT_EQ(scale(1), 0.5f);
    EXPECT_EQ(scale(2), 1);  // untouched until reached
    // Now at 0.375 seconds: the first entry ended at 0.25 and the second is 0.125 into its own
    // 0.25.
    Step(2, 0.125f);  // half of sub-index 2
    EXPECT_FLOAT_EQ(scale(1), 1);
    EXPECT_FLOAT_EQ(scale(2), 0.5f);
    EXPECT_EQ(scale(3), 1);
    Step(3, 0.125f);
    EXPECT_FLOAT_EQ(scale(3), 1);
    EXPECT_THAT(seen, ElementsAre("done@75"));
    // Collected entries stay with the component: a second build finds them again.
    tool->PlayControllWindowAnim(7, Note("again"), false);
    Step(6, 0.125f);
    // Still three after two plays, so the second build did not collect the same entries twice.
    EXPECT_EQ(tool->tweenPosDic[7].size(), 3u);
    EXPECT_THAT(seen, ElementsAre("done@75", "again@150"));
    // An id no entry carries: only the completion step.
    tool->PlayControllWindowAnim(99, Note("none"), false);
    Step(1, 0.125f);
    // The clock is at 1.5 + 0.125 = 1.625 seconds, which rounds to 163; the completion ran in the
    // first frame.
    EXPECT_EQ(seen.back(), "none@163");
}

TEST_F(TweenToolTest, TargetByMoveStartsFromTheAnchoredPositionAndKeepsItAsBase) {
    auto* t = Child("mover");
    t->SetAnchoredPosition({40, 60});
    TweenPosInfo info;
    info.animatype = AnimationType::ToMove;
    info.windowType = WindowType::OpenWindow;
    info.targetObject = tw::Ref<tw::RectTransform>(t);
    info.IsAnchoredUsePosition = true;
    info.targetType = M_Component::TargetType::TargetByMove;
    info.TargetStartVect3 = {0, -100, 0};
    info.TargetEndVect3 = {0, 100, 0};
    info.Duration = 1;
    info.IsQueue = true;
    tool->tweenPosInfos.push_back(info);
    tool->PlayOpenWindowAnim(nullptr, false);
    // A step of zero length applies the start position without using up any of the duration.
    Step(1, 0);
    // The start offset is added to the anchored position: 60 - 100 = -40.
    EXPECT_EQ(t->AnchoredPosition(), (tw::Vector2{40, -40}));
    Step(10, 0.1f);
    // The end offset is counted from the start position, not from the base: -40 + 100 = 60, so the
    // panel comes to rest where it was laid out.
    EXPECT_NEAR(t->AnchoredPosition().y, 60, 1e-4f);
    // The first play stores the anchored position in the entry itself, and later plays calculate
    // from it.
    EXPECT_EQ(tool->tweenPosInfos[0].TargetInitVect3, (tw::Vector3{40, 60, 0}));
    tool->PlayOpenWindowAnim(nullptr, false);  // the base stays (40, 60), not where it ended
    Step(1, 0);
    EXPECT_NEAR(t->AnchoredPosition().y, -40, 1e-4f);
}

TEST_F(TweenToolTest, RewindModeSuppressesTheCompletionAndAlphaNeedsAnImage) {
    auto* t = Child("faded");
    TweenPosInfo& info = Scale(t, WindowType::OpenWindow, true, 0, 0.2f);
    info.animatype = AnimationType::ToAlpha;
    tool->isRewind = true;
    tool->PlayOpenWindowAnim(Note("open"), true);
    Step(10);
    EXPECT_TRUE(seen.empty());
    // A missing image is logged and the play goes on without an exception. The text must match
    // exactly, leading spaces included, and be the only message so far.
    EXPECT_THAT(logs, ElementsAre("   动画Tweenobj 缺少image组件"));
    tool->isRewind = false;
    // The image is added after the first play and the entry is left in place: the next play builds
    // the animation again and finds it.
    auto* img = t->Owner()->AddComponent<tw::Image>();
    info.TargetColor = {1, 0, 0, 0};
    info.TargetEndColor = {1, 0, 0, 1};
    tool->PlayOpenWindowAnim(Note("open"), true);
    Step(2);
    // Two frames of 0.05 are half of the 0.2 second duration, so alpha is halfway from 0 to 1.
    EXPECT_FLOAT_EQ(img->color.a, 0.5f);
    // Green comes from the entry's colours, so this animation sets the whole colour and not just
    // alpha.
    EXPECT_FLOAT_EQ(img->color.g, 0);
}

TEST_F(TweenToolTest, EntriesAreAuthoredInTemplates) {
    const char* json = R"({"name": "Win", "transform": {"type": "RectTransform"}, "components": [
        {"type": "M_Component.TweenTool", "isRewind": false, "tweenPosInfos": [
          {"animName": "in", "animatype": "ToScale", "windowType": "OpenWindow", "targetObject": {"ref": 2},
           "AnimaEase": "OutBack", "IsQueue": true, "Duration": 0.3, "targetStartScale": {"x": 0, "y": 0, "z": 0},
           "targetEndScale": {"x": 1, "y": 1, "z": 1}, "targetType": "TargetByVector3",
           "isOpenAnimCurve": true, "animationCurve": {"keys": [{"time": 0, "value": 0}, {"time": 1, "value": 1}]}}]}],
      "children": [{"name": "Panel", "transform": {"type": "RectTransform", "id": 2}}]})";
    // The entry refers to transform id 2, which appears later in the text, under the children.
    // References therefore have to be resolved after the whole object tree has been read.
    std::unique_ptr<tw::SceneObject> win = tw::SceneFile::LoadObject(json, "win.prefab");
    ASSERT_TRUE(win);
    auto* loaded = win->GetComponent<TweenTool>();
    ASSERT_TRUE(loaded);
    ASSERT_EQ(loaded->tweenPosInfos.size(), 1u);
    const TweenPosInfo& info = loaded->tweenPosInfos[0];
    EXPECT_EQ(info.animatype, AnimationType::ToScale);
    EXPECT_EQ(info.AnimaEase, tw::Ease::OutBack);
    // Compares addresses: the reference must lead to the Panel built by this same load.
    EXPECT_EQ(info.targetObject.Get(), win->Find("Panel")->GetTransform());
    EXPECT_EQ(info.animationCurve.keys.size(), 2u);
}

}  // namespace
