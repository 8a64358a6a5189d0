// Callbacks that add and kill tweens during the update, destroyed targets, failing callbacks.
#include <gmock/gmock.h>

#include <stdexcept>

#include "TweenFixture.h"
#include "engine/core/Transform.h"

using namespace twtest;
using ::testing::ElementsAre;

namespace {

// The kill comes from inside the tween's own update callback. OnKill still runs in that frame,
// OnComplete does not, and the two later frames add nothing.
TEST_F(TweenTest, ACallbackThatKillsItsOwnTweenStopsItThere) {
    float x = 0;
    tw::Tween* self = nullptr;
    auto& t = FloatTween(x, 1, 1);
    self = &t;
    t.OnUpdate([&] {
         journal.push_back("update");
         self->Kill();
     })
        .OnComplete(Note("complete"))
        .OnKill(Note("kill"));
    tw::Ref<tw::Tween> handle(&t);
    Step(3);
    EXPECT_THAT(journal, ElementsAre("update", "0.125 kill"));
    EXPECT_FALSE(handle);
    EXPECT_EQ(Scheduler().ActiveCount(), 0);
}

// tb is made first and has already moved to 0.125 when the completion of a kills it. The tween of
// c waits a frame, then covers 0.125 of its 0.25 s, giving 0.5.
TEST_F(TweenTest, CallbacksMayKillOthersAndAddTweensThatStartNextFrame) {
    float a = 0, b = 0, c = 0;
    auto& tb = FloatTween(b, 1, 1);
    tw::Ref<tw::Tween> later;
    FloatTween(a, 1, 0.125f).OnComplete([&] {
        tb.Kill();
        later = tw::Ref<tw::Tween>(&FloatTween(c, 1, 0.25f));
    });
    Step();
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0.125f);  // it moved earlier in the same pass
    EXPECT_EQ(c, 0);       // added during the pass: first moves next frame
    Step();
    EXPECT_FLOAT_EQ(c, 0.5f);
    EXPECT_TRUE(later);
}

// The sequence is still in its opening interval when the object goes. The next frame brings it to
// 0.25, where the scale is placed, and the whole sequence is killed with its part.
TEST_F(TweenTest, ATweenWhoseTargetIsDestroyedIsKilledAtItsNextUpdate) {
    auto* obj = rt.ActiveScene().CreateObject("box");
    tw::Transform* tr = obj->GetTransform();
    auto& move = tw::Tweens::LocalMove(tr, {10, 0, 0}, 1);
    move.OnKill(Note("kill")).OnUpdate(Note("update"));
    auto& seq = tw::Tweens::NewSequence();
    seq.AppendInterval(0.25f).Append(tw::Tweens::LocalScale(tr, {2, 2, 2}, 1)).OnKill(Note("sequence kill"));
    tw::Ref<tw::Tween> moveRef(&move), seqRef(&seq);
    Step();
    // Drops the "update" line of the first frame, so that only what follows the destruction is
    // compared.
    journal.clear();
    tw::DestroyImmediate(obj);
    Step(2);
    EXPECT_THAT(journal, ElementsAre("0.25 kill", "0.25 sequence kill"));
    EXPECT_FALSE(moveRef);
    EXPECT_FALSE(seqRef);
}

TEST_F(TweenTest, AFailingCallbackIsLoggedAndTheOtherTweensGoOn) {
    float a = 0, b = 0;
    FloatTween(a, 1, 0.25f).OnUpdate([] { throw std::runtime_error("boom"); });
    FloatTween(b, 1, 0.25f);
    Step(2);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
    // One line for each of the two frames: the callback throws again on the second, and its own
    // tween still reaches the end.
    ASSERT_EQ(logs.size(), 2u);
    EXPECT_EQ(logs[0], "Tween callback failed: boom");
}

TEST_F(TweenTest, KilledTweensAreReleasedAndTheRuntimeShutsDownWithTweensRunning) {
    float x = 0;
    for (int i = 0; i < 10; ++i) FloatTween(x, 1, 5);
    Step();
    EXPECT_EQ(Scheduler().ActiveCount(), 10);
    EXPECT_EQ(Scheduler().KillAll(), 10);
    Step();
    EXPECT_EQ(Scheduler().ActiveCount(), 0);
    // This tween is still running when the test body ends. The fixture then destroys the runtime,
    // and an OnKill call at that point would fail the test.
    FloatTween(x, 1, 5).OnKill([] { FAIL() << "no callbacks at shutdown"; });
}

}  // namespace
