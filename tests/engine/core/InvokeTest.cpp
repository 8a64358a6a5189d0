// Delayed and repeating calls of reflected operations, in scaled time.
#include "Support.h"
#include "engine/core/Reflection.h"

using namespace twtest;

namespace {

// Test component that notes the frame of each Fire call and counts Other calls, so a test can tell
// exactly when a scheduled call was made. Its two operations are found by the strings given in
// Reflect.
class Timer : public tw::Behaviour {
public:
    TW_TYPE_NAME("Test.Timer")
    std::vector<int64_t> firedAt;  // frame counts
    int others = 0;
    // Runs after the frame has been pushed, so a callback reading firedAt.size() already counts
    // the call it is in.
    std::function<void(Timer&)> onFire;
    void Fire() {
        firedAt.push_back(GetRuntime()->Time().frameCount);
        if (onFire) onFire(*this);
    }
    void Other() { ++others; }
    static void Reflect(tw::TypeBuilder<Timer>& t) {
        t.Operation("Fire", &Timer::Fire).Operation("Other", &Timer::Other);
    }
};

// Finds its operations through the base chain.
class SubTimer : public Timer {
public:
    TW_TYPE_NAME("Test.SubTimer")
};

class InvokeTest : public CoreTest {
protected:
    InvokeTest() {
        // Timer goes in first because SubTimer names it as its base. The registry is one shared
        // instance, while this constructor runs again for each test.
        tw::TypeRegistry::Instance().Register<Timer>("Test.Timer", "Behaviour");
        tw::TypeRegistry::Instance().Register<SubTimer>("Test.SubTimer", "Test.Timer");
        timer = Root("o")->AddComponent<Timer>();
    }
    // Every frame lasts 0.05 s before scaling, so a 0.1 s delay at normal speed falls due on frame
    // 2.
    void Frames(int n) { Step(n, 0.05f); }
    Timer* timer;
};

struct ScheduleCase {
    const char* name;
    float timeScale;
    std::function<void(Timer*)> schedule;
    std::vector<int64_t> firedAt;  // over six frames of 0.05 s
};

class Schedules : public InvokeTest, public ::testing::WithParamInterface<ScheduleCase> {};

TEST_P(Schedules, FireAtTheirScaledTimes) {
    rt.SetTimeScale(GetParam().timeScale);
    GetParam().schedule(timer);
    Frames(6);
    EXPECT_EQ(timer->firedAt, GetParam().firedAt);
}

// Repeating waits 0.1 s (frame 2), then fires every second frame: 2, 4, 6. HalfSpeed gains only
// 0.025 s a frame, so 0.1 s takes 4 frames. Paused gains nothing and never fires. A negative delay
// acts like zero and fires on the first frame.
INSTANTIATE_TEST_SUITE_P(
    Cases, Schedules,
    ::testing::Values(
        ScheduleCase{"Once", 1, [](Timer* t) { t->Invoke("Fire", 0.1f); }, {2}},
        ScheduleCase{"NoDelay", 1, [](Timer* t) { t->Invoke("Fire", 0); }, {1}},
        ScheduleCase{"NegativeDelay", 1, [](Timer* t) { t->Invoke("Fire", -5); }, {1}},
        ScheduleCase{"Repeating", 1, [](Timer* t) { t->InvokeRepeating("Fire", 0.1f, 0.1f); }, {2, 4, 6}},
        ScheduleCase{
            "EveryFrame", 1, [](Timer* t) { t->InvokeRepeating("Fire", 0, 0.05f); }, {1, 2, 3, 4, 5, 6}},
        ScheduleCase{"HalfSpeed", 0.5f, [](Timer* t) { t->Invoke("Fire", 0.1f); }, {4}},
        ScheduleCase{"Paused", 0, [](Timer* t) { t->InvokeRepeating("Fire", 0.05f, 0.05f); }, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(InvokeTest, CancelAndIsInvokingByName) {
    timer->InvokeRepeating("Fire", 0.1f, 0.1f);
    timer->Invoke("Other", 1);
    EXPECT_TRUE(timer->IsInvoking("Fire"));
    EXPECT_TRUE(timer->IsInvoking("Other"));
    EXPECT_TRUE(timer->IsInvoking());
    EXPECT_FALSE(timer->IsInvoking("Nope"));
    timer->CancelInvoke("Fire");
    EXPECT_FALSE(timer->IsInvoking("Fire"));
    EXPECT_TRUE(timer->IsInvoking("Other"));
    timer->CancelInvoke();
    EXPECT_FALSE(timer->IsInvoking());
    // 30 frames make 1.5 s, past the 1 s delay of Other, so a call that survived the cancel would
    // show up here.
    Frames(30);
    EXPECT_TRUE(timer->firedAt.empty());
    EXPECT_EQ(timer->others, 0);

    timer->Invoke("Other", 0);  // a one-off call stops counting as pending once made
    Frames(1);
    EXPECT_EQ(timer->others, 1);
    EXPECT_FALSE(timer->IsInvoking("Other"));
}

TEST_F(InvokeTest, UnknownOperationIsAnError) {
    QuietErrors();
    timer->Invoke("Nope", 0);
    EXPECT_FALSE(timer->IsInvoking("Nope"));
    EXPECT_TRUE(log.Has(tw::LogKind::Error, "Test.Timer has no operation \"Nope\""));
}

TEST_F(InvokeTest, OperationsOfTheBaseType) {
    auto* sub = Root("s")->AddComponent<SubTimer>();
    // Fire is registered for Timer alone, so the lookup has to climb from SubTimer to its base.
    sub->Invoke("Fire", 0);
    Frames(1);
    EXPECT_EQ(sub->firedAt, (std::vector<int64_t>{1}));
}

TEST_F(InvokeTest, CallsMadeFromInsideACall) {
    timer->onFire = [](Timer& t) {
        // Calls 1 and 2 each schedule another and call 3 does not. If a zero delay ran within the
        // same pass, all three would land on frame 1.
        if (t.firedAt.size() < 3) t.Invoke("Fire", 0);  // waits for the next frame
    };
    timer->Invoke("Fire", 0);
    Frames(5);
    EXPECT_EQ(timer->firedAt, (std::vector<int64_t>{1, 2, 3}));

    auto* repeating = Root("r")->AddComponent<Timer>();
    repeating->onFire = [](Timer& t) {
        if (t.firedAt.size() == 2) t.CancelInvoke("Fire");
    };
    repeating->InvokeRepeating("Fire", 0, 0.05f);
    Frames(5);
    EXPECT_EQ(repeating->firedAt.size(), 2u);
}

TEST_F(InvokeTest, InactiveTargetsWaitAndDestroyedOnesAreDropped) {
    timer->InvokeRepeating("Fire", 0, 0.05f);
    timer->Owner()->SetActive(false);
    Frames(3);
    EXPECT_TRUE(timer->firedAt.empty());
    timer->Owner()->SetActive(true);
    Frames(1);
    // Frames 1 to 3 passed while inactive. The missed repeats are not made up: one call comes on
    // frame 4.
    EXPECT_EQ(timer->firedAt, (std::vector<int64_t>{4}));

    auto* doomed = Root("d")->AddComponent<Timer>();
    doomed->Invoke("Fire", 0.1f);
    tw::DestroyImmediate(doomed);
    // Covers 0.15 s, past the 0.1 s delay, so a call left behind would have come due.
    Frames(3);  // nothing to call; no crash
    EXPECT_EQ(rt.Invokes().IsInvoking(doomed, "Fire"), false);
}

TEST_F(InvokeTest, ACallDestroyingItsTarget) {
    // The target goes away inside its own repeating call, while the calls of the frame are still
    // being made. The other timer must still fire in both frames, and timer must not be used after
    // this.
    timer->onFire = [](Timer& t) { tw::DestroyImmediate(&t); };
    auto* other = Root("other")->AddComponent<Timer>();
    timer->InvokeRepeating("Fire", 0, 0.05f);
    other->InvokeRepeating("Fire", 0, 0.05f);
    Frames(2);
    EXPECT_EQ(other->firedAt.size(), 2u);
}

}  // namespace
