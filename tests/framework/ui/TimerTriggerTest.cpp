/*
 * Runs timers through real runtime frames and checks on which tick each handler fires, when the
 * list empties and when the ticking stops. The tests add handlers to a TimerTrigger, step rt by
 * 0.016 s a frame and read what the handlers recorded. A tick is 0.02 s, longer than a frame, so a
 * frame brings at most one tick and some bring none; that is why most expectations are counted in
 * ticks. The last test goes through a box, whose trigger appears with its first timer and goes
 * when the box hides.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "UiFixture.h"
#include "framework/ui/BaseBox.h"
#include "framework/ui/TimerTrigger.h"

using M_Component::TimerHandler;
using M_Component::TimerTrigger;

namespace M_Logic {
// A box that exposes its timer operations to the tests.
class TimerTestBox : public BaseBox {
public:
    using BaseBox::_timerTrigger;
    using BaseBox::AddTimer;
    using BaseBox::RemoveAllTimer;
};
}  // namespace M_Logic

namespace {

class TimerTriggerTest : public uitest::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        trigger = rt.ActiveScene().CreateObject("TimerTrigger")->AddComponent<TimerTrigger>();
        trigger->DoInit();
    }
    // Steps frames until the trigger has ticked `ticks` more times (counted by `tick`).
    void Ticks(int ticks) {
        int target = tick + ticks;
        // The bound of ten frames per tick ends the loop if ticking has stopped. The assertion
        // below returns from this helper alone, so the calling test still goes on to its own
        // checks.
        for (int i = 0; i < 10 * ticks && tick < target; ++i) rt.Step(0.016f);
        ASSERT_EQ(tick, target);
    }
    TimerTrigger* trigger = nullptr;
    int tick = 0;
    // A timer of interval 0 fires on every tick: added first, it numbers the ticks.
    TimerHandler counter{[this] { ++tick; }};
};

}  // namespace

TEST_F(TimerTriggerTest, FiringTicksTable) {
    struct Case {
        const char* title;
        float interval;
        int limit;
        float delay;
        int ticks;
        std::vector<int> fires;  // tick numbers
        bool removedAtEnd;
    };
    // The expected ticks follow from counting down 0.02 s a tick. In the first row 0 falls to
    // -0.02 and fires, and adding 0.031 gives 0.011; tick 2 reaches -0.009 and fires, giving
    // 0.022; tick 3 leaves 0.002 and tick 4 fires for the last time. In the second row the delay
    // of 0.05 passes zero on tick 3, so the first firing is on tick 4.
    const std::vector<Case> cases = {
        {"fires on the first tick, leftover carried, ends at its limit", 0.031f, 3, 0, 6, {1, 2, 4}, true},
        {"a delay is counted down first; the tick reaching zero does not fire",
         0.11f,
         2,
         0.05f,
         10,
         {4, 9},
         true},
        {"no limit: at most one firing per tick, no catching up", 0.047f, 0, 0, 8, {1, 3, 5, 8}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        // Drops what the previous case left before another frame runs, because that handler refers
        // to the fires vector of an iteration that has ended.
        trigger->RemoveAllTimer();
        tick = 0;
        std::vector<int> fires;
        TimerHandler timer([&] { fires.push_back(tick); });
        trigger->AddTimer(counter, 0, 0, 0);
        trigger->AddTimer(timer, c.interval, c.limit, c.delay);
        Ticks(c.ticks);
        EXPECT_EQ(fires, c.fires);
        EXPECT_EQ(trigger->timerVo.size(), c.removedAtEnd ? 1u : 2u);
    }
}

TEST_F(TimerTriggerTest, FirstTimerWithLimitThreeFiresAboutEverySecondThenTheTickStops) {
    std::vector<double> times;
    TimerHandler timer([&] { times.push_back(rt.Time().time); });
    trigger->AddTimer(timer, 1.0f, 3, 0);
    double start = rt.Time().time;
    // 200 frames are 3.2 s: room for firings near 0, 1 and 2 s, and for a fourth near 3 s if the
    // limit did not hold.
    for (int i = 0; i < 200; ++i) rt.Step(0.016f);
    ASSERT_EQ(times.size(), 3u);
    EXPECT_LT(times[0] - start, 0.02);  // the first tick
    EXPECT_NEAR(times[1] - times[0], 1.0, 0.05);
    EXPECT_NEAR(times[2] - times[1], 1.0, 0.05);
    EXPECT_TRUE(trigger->timerVo.empty());
    EXPECT_FALSE(trigger->isActive);
    EXPECT_FALSE(trigger->IsInvoking("__OnTimerTick"));
}

TEST_F(TimerTriggerTest, TheTimerThatStartsTheTickWaitsItsDelayTwice) {
    // Delay 0.05 s: the first tick comes after 0.05 s of game time (frame 4 at 0.016 s a frame),
    // then three more ticks count the delay down (frames 5, 6, 7) and the fourth fires.
    int frame = 0, firedAt = 0;
    TimerHandler timer([&] { firedAt = frame; });
    trigger->AddTimer(timer, 0.001f, 1, 0.05f);
    EXPECT_FLOAT_EQ(trigger->tickInterval, 0.02f);
    while (frame < 20 && !firedAt) {
        ++frame;
        rt.Step(0.016f);
    }
    // Ticks fall due at 0.05, 0.07, 0.09 and 0.11 s, which frames 4 to 7 reach (0.064, 0.080,
    // 0.096 and 0.112 s). The first three take the delay from 0.05 to -0.01, and the fourth fires.
    EXPECT_EQ(firedAt, 7);
}

TEST_F(TimerTriggerTest, ATimerEndingInAPassLeavesTheRestOfThePass) {
    int a = 0, b = 0, c = 0;
    TimerHandler ta([&] { ++a; }), tb([&] { ++b; }), tc([&] { ++c; });
    trigger->AddTimer(ta, 0.001f, 1, 0);
    trigger->AddTimer(tb, 0, 0, 0);
    trigger->AddTimer(tc, 0, 0, 0);
    trigger->AddTimer(tb, 0.5f, 1, 0);  // the same handler again changes nothing
    // Stops on the frame of the first tick, so a count of 1 for b and c shows that removing ta in
    // mid-pass skipped neither of them.
    for (int i = 0; i < 10 && a == 0; ++i) rt.Step(0.016f);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(c, 1);
    EXPECT_EQ(trigger->timerVo.size(), 2u);
}

TEST_F(TimerTriggerTest, HandlersMayChangeTheListDuringATick) {
    int removed = 0, added = 0;
    TimerHandler victim([&] { ++removed; });
    TimerHandler late([&] { ++added; });
    // Raises tick itself because Ticks waits on it and counter is not in this list. On the second
    // tick both calls repeat with victim already gone and late already listed, so late still fires
    // once.
    TimerHandler remover([&] {
        ++tick;
        trigger->RemoveTimer(victim);
        trigger->AddTimer(late, 0, 0, 0);
    });
    trigger->AddTimer(remover, 0, 0, 0);
    trigger->AddTimer(victim, 0, 0, 0);
    Ticks(1);
    EXPECT_EQ(removed, 0);  // taken out before its turn
    EXPECT_EQ(added, 0);    // added during the pass: next tick
    Ticks(1);
    EXPECT_EQ(added, 1);
}

TEST_F(TimerTriggerTest, AddTimerAfterRemoveAllRestartsTheTick) {
    trigger->AddTimer(counter, 0, 0, 0);
    Ticks(2);
    trigger->RemoveAllTimer();
    EXPECT_FALSE(trigger->isActive);
    int before = tick;
    // Five frames are 0.08 s, long enough for several ticks if the old ticking were still running.
    for (int i = 0; i < 5; ++i) rt.Step(0.016f);
    EXPECT_EQ(tick, before);
    trigger->AddTimer(counter, 0, 0, 0);
    EXPECT_TRUE(trigger->isActive);
    Ticks(2);
}

TEST_F(TimerTriggerTest, BoxTimersEndWithHideAndMayCloseTheBoxFromAHandler) {
    auto* layer = rt.ActiveScene().CreateObject("Layer");
    M_Logic::TimerTestBox box;
    box.DoShow(layer);
    int fired = 0;
    TimerHandler count([&] { ++fired; });
    box.AddTimer(count, 0, 0, 0);
    ASSERT_NE(box.UIRoot()->Find("TimerTrigger"), nullptr);
    for (int i = 0; i < 5; ++i) rt.Step(0.016f);
    EXPECT_GT(fired, 0);
    box.DoHide();
    int atHide = fired;
    for (int i = 0; i < 5; ++i) rt.Step(0.016f);
    EXPECT_EQ(fired, atHide);
    EXPECT_EQ(box.UIRoot()->Find("TimerTrigger"), nullptr);

    TimerHandler closer([&] {
        ++fired;
        box.DoClose();
    });
    box.AddTimer(closer, 0, 0, 0);
    box.AddTimer(count, 0, 0, 0);
    for (int i = 0; i < 5; ++i) rt.Step(0.016f);
    // count comes after closer in the list; had the pass gone on after DoClose, fired would be
    // atHide + 2.
    EXPECT_EQ(fired, atHide + 1);  // the pass ended with the box
    EXPECT_EQ(box.UIRoot(), nullptr);
    EXPECT_EQ(layer->ChildCount(), 0u);
}
