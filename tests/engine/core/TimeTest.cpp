// Frame time, physics steps, quitting, and the order of the phases of one frame.
#include <thread>

#include "Support.h"
#include "engine/core/Reflection.h"
#include "engine/core/Routine.h"

using namespace twtest;

namespace {

// Feeds the runtime chosen frame lengths and checks what a step makes of them: the clocks, the
// number of physics steps, when Run stops, and the order of phases within a frame. Because the
// length is passed in, results don't depend on machine speed, except for realtimeSinceStartup,
// which follows the real clock. Probes supply the evidence, either as counters or as journal
// lines.
class TimeTest : public CoreTest {};

TEST_F(TimeTest, ScaledAndUnscaledTime) {
    // Held by reference, so the checks below read the values left by the latest step.
    const auto& t = rt.Time();
    rt.Step(0.1f);
    EXPECT_EQ(t.frameCount, 1);
    EXPECT_FLOAT_EQ(t.deltaTime, 0.1f);
    EXPECT_FLOAT_EQ(t.unscaledDeltaTime, 0.1f);
    rt.SetTimeScale(0.5f);
    rt.Step(0.1f);
    EXPECT_FLOAT_EQ(t.deltaTime, 0.05f);
    EXPECT_FLOAT_EQ(t.unscaledDeltaTime, 0.1f);
    // Scaled time is 0.1 + 0.1 * 0.5 = 0.15, while unscaled time adds both frames in full.
    EXPECT_NEAR(t.time, 0.15, 1e-6);
    EXPECT_NEAR(t.unscaledTime, 0.2, 1e-6);
    rt.SetTimeScale(-3);  // clamped
    EXPECT_EQ(t.timeScale, 0.0f);
    rt.Step(0.1f);
    EXPECT_EQ(t.deltaTime, 0.0f);
    EXPECT_NEAR(t.time, 0.15, 1e-6);
    EXPECT_NEAR(t.unscaledTime, 0.3, 1e-6);
    EXPECT_EQ(t.frameCount, 3);

    double before = t.realtimeSinceStartup;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    rt.Step(0);
    // Asks for 4 ms after a 5 ms sleep, which leaves room for clock granularity.
    EXPECT_GE(t.realtimeSinceStartup, before + 0.004);
    rt.Step(-1);  // a negative step counts as none
    EXPECT_EQ(t.unscaledDeltaTime, 0.0f);
}

struct PhysicsCase {
    const char* name;
    float timeScale;
    std::vector<float> frames;
    std::vector<int> stepsPerFrame;
};

class PhysicsSteps : public TimeTest, public ::testing::WithParamInterface<PhysicsCase> {};

TEST_P(PhysicsSteps, StepsDuePerFrame) {
    auto* p = AddProbe(Root("o"), "p");
    p->logFrames = false;
    rt.SetTimeScale(GetParam().timeScale);
    std::vector<int> steps;
    int total = 0;
    for (float dt : GetParam().frames) {
        int before = p->fixedUpdates;
        rt.Step(dt);
        steps.push_back(p->fixedUpdates - before);
        total += steps.back();
    }
    EXPECT_EQ(steps, GetParam().stepsPerFrame);
    // Physics time moves in whole steps of 0.02 s, so a remainder waiting for the next frame isn't
    // part of it.
    EXPECT_NEAR(rt.Time().fixedTime, total * 0.02, 1e-6);
}

// With 0.02 s steps, a 0.05 s frame runs 2 and carries 0.01 over, so the next has 0.06 and runs 3.
// A 0.5 s frame would owe 25 steps but runs 8, and the rest is dropped: the short frame after it
// runs none.
INSTANTIATE_TEST_SUITE_P(Cases, PhysicsSteps,
                         ::testing::Values(PhysicsCase{"RemainderCarried", 1, {0.05f, 0.05f}, {2, 3}},
                                           PhysicsCase{
                                               "ShortFramesAdd", 1, {0.015f, 0.015f, 0.015f}, {0, 1, 1}},
                                           PhysicsCase{"ScaledTime", 0.5f, {0.04f, 0.04f}, {1, 1}},
                                           PhysicsCase{"PausedAtScaleZero", 0, {0.05f, 0.05f}, {0, 0}},
                                           PhysicsCase{"LongFrameCappedAtEight", 1, {0.5f, 0.005f}, {8, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TimeTest, QuitEndsRunWithItsExitCode) {
    // Quit is called inside the third update. That frame still counts, and Run returns well before
    // its limit of 100 frames.
    AddProbe(Root("o"), "p", [this](Probe& p, const std::string& hook) {
        if (hook == "Update" && p.updates == 3) rt.Quit(3);
    });
    EXPECT_EQ(rt.Run(100, 0.01f), 3);
    EXPECT_TRUE(rt.QuitRequested());
    EXPECT_EQ(rt.ExitCode(), 3);
    EXPECT_EQ(rt.Time().frameCount, 3);
}

TEST_F(TimeTest, RunStopsAfterItsFrames) {
    EXPECT_EQ(rt.Run(5, 0.02f), 0);
    EXPECT_EQ(rt.Time().frameCount, 5);
    EXPECT_NEAR(rt.Time().time, 0.1, 1e-6);
    EXPECT_FALSE(rt.QuitRequested());
}

// --- the order of one frame's phases

class Ticker : public Probe {
public:
    TW_TYPE_NAME("Test.Ticker")
    void Tick() { journal->Add("invoke"); }
    static void Reflect(tw::TypeBuilder<Ticker>& t) { t.Operation("Tick", &Ticker::Tick); }
};

// Resumes twice within one frame, after the updates and again after drawing. The journal is taken
// by reference, so it must outlive the routine.
tw::Routine Phases(Journal& j) {
    co_await tw::NextFrame{};
    j.Add("routine");
    co_await tw::EndOfFrame{};
    j.Add("end of frame");
}

TEST_F(TimeTest, FrameOrder) {
    // Invoke is given the method as text, and Reflect ties that text to Tick.
    tw::TypeRegistry::Instance().Register<Ticker>("Test.Ticker", "Behaviour");
    auto* o = Root("o");
    auto t = std::make_unique<Ticker>();
    t->journal = &journal;
    t->tag = "c";
    auto* ticker = static_cast<Ticker*>(o->AddComponent(std::move(t)));
    ticker->StartRoutine(Phases(journal));
    ticker->Invoke("Tick", 0);
    rt.AddLateStep([this] { journal.Add("late step"); });
    rt.SetDrawer([this] { journal.Add("draw"); });
    rt.CrossThread().Post([this] { journal.Add("cross-thread"); });
    int sub = tw::EngineLog::Subscribe([this](const tw::LogMessage& m) {
        if (m.text == "from a worker") journal.Add("log");
    });
    // The join guarantees that the message is sent before the step. Subscribers get it at the
    // start of the next frame, on the stepping thread's turn, and not at the moment of logging.
    std::thread([] { tw::EngineLog::Info("from a worker"); }).join();
    // Destruction is deferred: the object still goes through the whole frame and is torn down
    // after its last phase.
    tw::Destroy(o);
    journal.Take();

    // Exactly one physics step long, so "c:Fixed" appears once.
    rt.Step(0.02f);
    tw::EngineLog::Unsubscribe(sub);
    EXPECT_EQ(journal.Take(),
              (Lines{"log", "cross-thread", "c:Start", "c:Fixed", "c:Update", "routine", "c:Late",
                     "late step", "invoke", "draw", "end of frame", "c:Disable", "c:Destroy"}));
}

}  // namespace
