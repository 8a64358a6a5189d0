// AnimatorEvent: keys, the events it puts on the animator's clips, removal and clearing, and the
// callbacks when the animator plays the clip.
#include <gmock/gmock.h>

#include "engine/anim/AnimTypes.h"
#include "engine/anim/Animator.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "framework/tween/AnimatorEvent.h"

using M_Component::AnimatorEvent;
using ::testing::ElementsAre;

namespace {

// Puts an Animator and an AnimatorEvent on one object, with a two-clip controller. Tests add
// listeners through events, read the resulting clip events through Clip(), and find the callbacks
// that ran, in order, in seen.
class AnimatorEventTest : public ::testing::Test {
protected:
    AnimatorEventTest() {
        tw::RegisterAnimTypes();
        tw::TypeRegistry::Instance().Register<AnimatorEvent>(AnimatorEvent::kTypeName, "Behaviour");
        // The lengths matter: 1.5 seconds is the time the completion listener of "attack" must be
        // given.
        controller.AddClip("attack", 1.5f);
        controller.AddClip("run", 1);
        obj = rt.ActiveScene().CreateObject("hero");
        anim = obj->AddComponent<tw::Animator>();
        // The controller belongs to the fixture, so the clips the component changes through the
        // animator are the same ones that Clip() reads.
        anim->controller = tw::Ref<tw::AnimatorController>(&controller);
        events = obj->AddComponent<AnimatorEvent>();
    }
    AnimatorEvent::Callback Note(std::string what) {
        // The text is captured by value because the callback runs long after Note() has returned.
        return [this, what] { seen.push_back(what); };
    }
    // The result of FindClip is dereferenced unchecked, so the name must be "attack" or "run".
    const tw::AnimationClip& Clip(const char* name) { return *controller.FindClip(name); }

    tw::Runtime rt;
    tw::AnimatorController controller{"ctl"};
    tw::SceneObject* obj;
    tw::Animator* anim;
    AnimatorEvent* events;
    std::vector<std::string> seen;
};

TEST_F(AnimatorEventTest, KeysNameTheClipAndCountAcrossClips) {
    EXPECT_EQ(events->AddEventListener("attack", 0.5f, Note("a")), "attack_0");
    EXPECT_EQ(events->AddEventListener("attack", 1, Note("b")), "attack_1");
    EXPECT_EQ(events->AddEventListener("missing", 1, Note("x")), "");  // counter unchanged
    EXPECT_EQ(events->AddEventListener("run", 1, nullptr), "");
    // The number is counted per component and not per clip: two successes used 0 and 1, the two
    // refusals used none, so the first listener of "run" gets 2.
    EXPECT_EQ(events->AddEventListener("run", 0.2f, Note("c")), "run_2");
    EXPECT_THAT(events->evtList, ElementsAre("attack_0", "attack_1", "run_2"));
    const auto& e = Clip("attack").Events();
    ASSERT_EQ(e.size(), 2u);
    EXPECT_EQ(e[0].functionName, "OnAnimationEventHandler");
    // The key travels in the event's string parameter, which is how the shared handler function
    // finds the callback to run.
    EXPECT_EQ(e[0].stringParameter, "attack_0");
    EXPECT_FLOAT_EQ(e[0].time, 0.5f);
}

TEST_F(AnimatorEventTest, TheCompleteListenerSitsAtTheClipsLengthAndRunsAtTheEnd) {
    std::string key = events->AddAnimationCompleteEventListener("attack", Note("complete"));
    ASSERT_EQ(Clip("attack").Events().size(), 1u);
    EXPECT_FLOAT_EQ(Clip("attack").Events()[0].time, 1.5f);
    // Added second but placed earlier in the clip, so the order in seen comes from the event times
    // and not from the order of registration.
    events->AddEventListener("attack", 0.25f, Note("hit"));
    anim->Play("attack");
    // 20 steps of 0.125 are 2.5 seconds, well past the 1.5 second clip, so a completion that fired
    // twice would show.
    for (int i = 0; i < 20; ++i) rt.Step(0.125f);
    EXPECT_THAT(seen, ElementsAre("hit", "complete"));
    EXPECT_EQ(key, "attack_0");
}

TEST_F(AnimatorEventTest, RemoveTakesOnlyItsOwnEventAndTwiceDoesNothing) {
    std::string a = events->AddEventListener("attack", 0.5f, Note("a"));
    events->AddEventListener("attack", 1, Note("b"));
    events->RemoveEventListener(a);
    events->RemoveEventListener(a);
    // A key of the usual form that was never handed out is ignored, just like one already removed.
    events->RemoveEventListener("never_9");
    ASSERT_EQ(Clip("attack").Events().size(), 1u);
    EXPECT_EQ(Clip("attack").Events()[0].stringParameter, "attack_1");
    EXPECT_THAT(events->evtList, ElementsAre("attack_1"));
    events->OnAnimationEventHandler(a);  // forgotten: ignored
    // Called directly with the key, the way a clip event would, so no playback is needed to see
    // which callbacks are still known.
    events->OnAnimationEventHandler("attack_1");
    EXPECT_THAT(seen, ElementsAre("b"));
}

TEST_F(AnimatorEventTest, ClearEmptiesTheClipButForgetsOnlyItsFirstKey) {
    events->AddEventListener("attack", 0.5f, Note("a"));
    events->AddEventListener("attack", 1, Note("b"));
    events->ClearEventListener("attack");
    EXPECT_TRUE(Clip("attack").Events().empty());
    // After clearing, evtList no longer mirrors the clip: "attack_1" stays listed although its
    // event is gone. Code that uses the list must not take an entry as proof of an event.
    EXPECT_THAT(events->evtList, ElementsAre("attack_1"));
}

TEST_F(AnimatorEventTest, AnObjectWithoutAnAnimatorFindsNoClip) {
    auto* other = rt.ActiveScene().CreateObject("other")->AddComponent<AnimatorEvent>();
    // The clip is looked up through an animator on the component's own object, so the "attack"
    // clip of the hero does not count. The result is an empty key, not an exception.
    EXPECT_EQ(other->AddEventListener("attack", 0.5f, Note("a")), "");
    EXPECT_TRUE(other->evtList.empty());
}

}  // namespace
