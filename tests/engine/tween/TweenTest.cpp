// Tweens of values: timing under a fixed step, delay, loops, callbacks and the controls.
#include <gmock/gmock.h>

#include "TweenFixture.h"

using namespace twtest;
using ::testing::ElementsAre;

namespace {

// Going to 8 in 1 s adds exactly 1 per step. OnPlay and OnStart run in the first frame, not when
// the tween is made, and completion comes before the kill in the same frame.
TEST_F(TweenTest, AFloatMovesWithItsEaseAndCallsItsCallbacksInOrder) {
    float x = 0;
    auto& t = FloatTween(x, 8, 1);
    t.OnPlay(Note("play")).OnStart(Note("start")).OnComplete(Note("complete")).OnKill(Note("kill"));
    tw::Ref<tw::Tween> handle(&t);  // the tween's memory goes once it is killed: only handles stay
    EXPECT_EQ(x, 0);  // nothing moves before the first frame
    Step();
    EXPECT_FLOAT_EQ(x, 1);
    Step(3);
    EXPECT_FLOAT_EQ(x, 4);
    Step(4);
    EXPECT_FLOAT_EQ(x, 8);
    // Two frames past the end, to show that completion and kill are reported once.
    Step(2);
    EXPECT_THAT(journal, ElementsAre("0.125 play", "0.125 start", "1 complete", "1 kill"));
    EXPECT_FALSE(handle);  // killed on completion (the default)
    EXPECT_EQ(Scheduler().ActiveCount(), 0);
}

// The 0.5 s delay takes four steps. The fourth uses it up exactly, so OnStart runs with no time
// left over and x is still 0. Four more steps reach the middle, where InQuad gives 0.5 * 0.5 =
// 0.25.
TEST_F(TweenTest, DelayWaitsBeforeTheStartAndEaseShapesTheWay) {
    float x = 0;
    FloatTween(x, 1, 1).SetDelay(0.5f).SetEase(tw::Ease::InQuad).OnStart(Note("start"));
    Step(3);
    EXPECT_TRUE(journal.empty());
    Step();  // the delay is over: it starts, at its start value
    EXPECT_EQ(x, 0);
    EXPECT_THAT(journal, ElementsAre("0.5 start"));
    Step(4);  // half way through the tween proper
    EXPECT_FLOAT_EQ(x, 0.25f);
}

TEST_F(TweenTest, UnscaledTweensRunWhileTimeIsStopped) {
    float scaled = 0, unscaled = 0;
    FloatTween(scaled, 1, 1);
    // Passing true makes the tween follow unscaled time, so it covers 4 * 0.125 = 0.5 s while the
    // time scale of 0 holds the other one still.
    FloatTween(unscaled, 1, 1).SetUpdate(true);
    rt.SetTimeScale(0);
    Step(4);
    EXPECT_EQ(scaled, 0);
    EXPECT_FLOAT_EQ(unscaled, 0.5f);
}

// One row of the loop table. A loop lasts 0.5 s, so two of the 0.25 s steps make one loop and
// every second value falls on a boundary.
struct LoopCase {
    tw::LoopType type;
    int loops;
    std::vector<float> values;  // after each of 6 steps of 0.25 s (tween 0 -> 4 over 0.5 s)
    int steps;                  // step completions seen
};

// On a boundary, Restart already shows the start of the next loop, 0, and shows 4 only after the
// last one. Yoyo turns round there, so two loops end at 0 and stay there. Incremental starts each
// loop where the last one ended: 4, 8, 12. With -1 loops the tween has no end, so three steps are
// counted but no completion.
TEST_F(TweenTest, LoopsRestartYoyoAndIncrementThroughEachLoop) {
    const LoopCase cases[] = {
        {tw::LoopType::Restart, 3, {2, 0, 2, 0, 2, 4}, 3},
        {tw::LoopType::Yoyo, 3, {2, 4, 2, 0, 2, 4}, 3},
        {tw::LoopType::Incremental, 3, {2, 4, 6, 8, 10, 12}, 3},
        {tw::LoopType::Yoyo, 2, {2, 4, 2, 0, 0, 0}, 2},
        {tw::LoopType::Restart, -1, {2, 0, 2, 0, 2, 0}, 3},
    };
    for (const auto& c : cases) {
        float x = 0;
        int steps = 0, completes = 0;
        auto& t = FloatTween(x, 4, 0.5f);
        t.SetLoops(c.loops, c.type).OnStepComplete([&] { ++steps; }).OnComplete([&] { ++completes; });
        std::vector<float> seen;
        for (int i = 0; i < 6; ++i) {
            Step(1, 0.25f);
            seen.push_back(x);
        }
        // The loop type and count are printed on failure, since all rows share this one test.
        EXPECT_EQ(seen, c.values) << tw::kLoopTypeNames[static_cast<int>(c.type)] << " x" << c.loops;
        EXPECT_EQ(steps, c.steps) << tw::kLoopTypeNames[static_cast<int>(c.type)] << " x" << c.loops;
        EXPECT_EQ(completes, c.loops > 0 ? 1 : 0);
        // The endless row is still running here, and its callbacks hold references to x and steps,
        // which end with this iteration. It has to be killed before they go.
        Scheduler().KillAll();
    }
}

// The first frame of 0.35 s passes 0.1, 0.2 and 0.3, which makes three loops. The next, of 2 s,
// passes the remaining two and completes once, however far it overshoots.
TEST_F(TweenTest, ALongFrameCrossingSeveralLoopsReportsEachOfThem) {
    float x = 0;
    int steps = 0, completes = 0;
    FloatTween(x, 1, 0.1f).SetLoops(5).OnStepComplete([&] { ++steps; }).OnComplete([&] { ++completes; });
    Step(1, 0.35f);
    EXPECT_EQ(steps, 3);
    Step(1, 2);
    EXPECT_EQ(steps, 5);
    EXPECT_EQ(completes, 1);
    EXPECT_FLOAT_EQ(x, 1);
}

// Switching auto-kill off keeps the tween alive after completion, which is what allows the restart
// and the later use of t.
TEST_F(TweenTest, PausedTweensWaitAndFinishedOnesRestartWhenNotAutoKilled) {
    float x = 0;
    auto& t = FloatTween(x, 1, 0.5f);
    t.SetAutoKill(false).OnComplete(Note("complete")).OnPause(Note("pause")).OnPlay(Note("play"));
    t.Pause();
    // A full second passes, twice the duration, without moving x.
    Step(8);
    EXPECT_EQ(x, 0);
    EXPECT_FALSE(t.IsPlaying());
    t.Play();
    Step(4);
    EXPECT_FLOAT_EQ(x, 1);
    EXPECT_TRUE(t.IsActive());
    EXPECT_TRUE(t.IsComplete());
    EXPECT_FALSE(t.IsPlaying());
    t.Restart();
    EXPECT_EQ(x, 0);  // back to the start at once
    Step(2);
    EXPECT_FLOAT_EQ(x, 0.5f);
    Step(2);
    // Pause, Play and Restart report at the moment of the call: "0 pause" comes before any frame,
    // and "1.5 play" has the same stamp as the completion before it. The resumed run ends 0.5 s
    // after Play, as the paused second doesn't count.
    EXPECT_THAT(journal, ElementsAre("0 pause", "1 play", "1.5 complete", "1.5 play", "2 complete"));
}

TEST_F(TweenTest, GotoRewindCompleteAndPlayingBackwards) {
    float x = 0;
    auto& t = FloatTween(x, 10, 1);
    int completes = 0;
    t.SetAutoKill(false).OnComplete([&] { ++completes; });
    // Goto without its second argument leaves the tween paused at the given time. With true, as
    // further down, it goes on playing in the direction it had.
    t.Goto(0.25f);
    EXPECT_FLOAT_EQ(x, 2.5f);
    EXPECT_FALSE(t.IsPlaying());
    EXPECT_FLOAT_EQ(t.Elapsed(), 0.25f);
    t.Complete();
    EXPECT_FLOAT_EQ(x, 10);
    EXPECT_EQ(completes, 1);
    t.PlayBackwards();
    // Back from the end by 0.25 s: 0.75 of the way to 10. Of the next eight steps six reach the
    // start, where it stops.
    Step(2);
    EXPECT_FLOAT_EQ(x, 7.5f);
    Step(8);
    EXPECT_EQ(x, 0);
    EXPECT_FALSE(t.IsPlaying());  // stopped at the start
    t.Goto(0.5f, true);
    Step(2);
    EXPECT_FLOAT_EQ(x, 2.5f);  // still backwards
    t.PlayForward();
    Step(2);
    EXPECT_FLOAT_EQ(x, 5);
    // Rewind also stops the tween: three more frames leave x at 0. Arriving at the start backwards
    // doesn't count as a completion, so the count stays 1.
    t.Rewind();
    EXPECT_EQ(x, 0);
    Step(3);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(completes, 1);
    EXPECT_FLOAT_EQ(t.Duration(), 1);
}

// The callbacks run inside the Kill calls, so they carry the time of the last frame, 0.125. With
// true the value jumps to 1 and OnComplete runs before OnKill; without it the value stays where it
// was.
TEST_F(TweenTest, KillWithCompleteJumpsToTheEndFirst) {
    float a = 0, b = 0;
    auto& ta = FloatTween(a, 1, 1);
    auto& tb = FloatTween(b, 1, 1);
    ta.OnComplete(Note("a complete")).OnKill(Note("a kill"));
    tb.OnComplete(Note("b complete")).OnKill(Note("b kill"));
    Step();
    ta.Kill(true);
    tb.Kill();
    EXPECT_EQ(a, 1);
    EXPECT_FLOAT_EQ(b, 0.125f);
    EXPECT_THAT(journal, ElementsAre("0.125 a complete", "0.125 a kill", "0.125 b kill"));
    // Every control on a killed tween does nothing.
    tb.Play();
    tb.Restart();
    tb.Complete();
    Step();
    EXPECT_FLOAT_EQ(b, 0.125f);
}

TEST_F(TweenTest, FromStartsAtTheGivenValueAndRelativeAddsToTheStart) {
    float x = 5, y = 5, z = 5;
    FloatTween(x, 1, 1).From();     // 1 -> 5
    FloatTween(y, 3, 1).SetRelative();  // 5 -> 8
    FloatTween(z, 9, 1).From(2.0f);      // 2 -> 9
    // From writes the start value at once, before any frame. Without an argument it swaps the
    // ends: the tween starts at the given 1 and goes to the 5 that x held.
    EXPECT_EQ(x, 1);
    EXPECT_EQ(z, 2);
    // Half way: x is 1 + 4 * 0.5 = 3, y is 5 + 3 * 0.5 = 6.5 because its 3 is added to the start,
    // and z is 2 + 7 * 0.5 = 5.5.
    Step(4);
    EXPECT_FLOAT_EQ(x, 3);
    EXPECT_FLOAT_EQ(y, 6.5f);
    EXPECT_FLOAT_EQ(z, 5.5f);
}

// The integer is rounded to the nearest: 0.375 * 10 = 3.75 is written as 4, where cutting off
// would give 3. The other kinds go component by component, for example 0.375 * {2, 4, 8} = {0.75,
// 1.5, 3}.
TEST_F(TweenTest, ValueKindsInterpolateByTheirKind) {
    int n = 0;
    tw::Vector3 v;
    tw::Color c{0, 0, 0, 0};
    tw::Rect r;
    tw::Vector4 w;
    tw::Tweens::To<int>([&] { return n; }, [&](const int& x) { n = x; }, 10, 1);
    tw::Tweens::To<tw::Vector3>([&] { return v; }, [&](const tw::Vector3& x) { v = x; }, {2, 4, 8}, 1);
    tw::Tweens::To<tw::Color>([&] { return c; }, [&](const tw::Color& x) { c = x; }, {1, 1, 1, 1}, 1);
    tw::Tweens::To<tw::Rect>([&] { return r; }, [&](const tw::Rect& x) { r = x; }, {2, 2, 4, 4}, 1);
    tw::Tweens::To<tw::Vector4>([&] { return w; }, [&](const tw::Vector4& x) { w = x; }, {4, 4, 4, 4}, 1);
    Step(3);  // 0.375
    EXPECT_EQ(n, 4);
    EXPECT_EQ(v, (tw::Vector3{0.75f, 1.5f, 3}));
    EXPECT_FLOAT_EQ(c.a, 0.375f);
    EXPECT_EQ(r, (tw::Rect{0.75f, 0.75f, 1.5f, 1.5f}));
    EXPECT_EQ(w, (tw::Vector4{1.5f, 1.5f, 1.5f, 1.5f}));
}

TEST_F(TweenTest, CustomCurveReplacesTheEase) {
    float x = 0;
    FloatTween(x, 1, 1).SetEase(tw::AnimationCurve::EaseInOut01());
    Step(2);
    // The curve at a quarter of the way: 3 * 0.25² - 2 * 0.25³ = 0.1875 - 0.03125 = 0.15625.
    EXPECT_FLOAT_EQ(x, 0.15625f);
}

// The defaults replace the linear ease set by the fixture and must be set before the tween is
// made. The new tween carries them at once, with no frame stepped.
TEST_F(TweenTest, PackageDefaultsApplyToTweensMadeAfterwards) {
    Scheduler().defaults.autoKill = false;
    Scheduler().defaults.ease = tw::Ease::OutQuad;
    Scheduler().defaults.loopType = tw::LoopType::Yoyo;
    float x = 0;
    auto& t = FloatTween(x, 1, 1);
    EXPECT_FALSE(t.AutoKill());
    EXPECT_EQ(t.GetEase(), tw::Ease::OutQuad);
    EXPECT_EQ(t.GetLoopType(), tw::LoopType::Yoyo);
}

}  // namespace
