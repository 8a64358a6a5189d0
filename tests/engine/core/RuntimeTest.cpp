// The runtime's edges: input fed between frames, work posted from other threads, and shutdown.
#include <stdexcept>
#include <thread>

#include "Support.h"
#include "engine/core/Routine.h"

using namespace twtest;

namespace {

// Feeds input from the test body between frames and samples it from a component's Update, as game
// code would see it. Each step appends one entry, so seen[i] holds frame i + 1.
class InputTest : public CoreTest {
protected:
    // What one Update saw: the key's state, the pointer's state and the axis value.
    struct Seen {
        bool down, held, up;
        tw::Vector2 pointer;
        bool pressed, pointerHeld, released;
        float axis;
    };
    InputTest() {
        AddProbe(Root("reader"), "r", [this](Probe&, const std::string& hook) {
            // Other hooks must add no entry, or the indexes would no longer match the frames.
            if (hook != "Update") return;
            auto& in = rt.GetInput();
            seen.push_back({in.GetKeyDown("space"), in.GetKey("space"), in.GetKeyUp("space"),
                            in.PointerPosition(), in.PointerPressedThisFrame(), in.PointerHeld(),
                            in.PointerReleasedThisFrame(), in.GetAxis("Horizontal")});
        });
    }
    tw::Input& In() { return rt.GetInput(); }
    std::vector<Seen> seen;
};

// The down and up flags last for one frame each, while held follows the state. Entries 0 and 1 are
// the press and the release, and 2 and 3 are idle. The second press shows as down in entry 4 and
// only as held in entry 5.
TEST_F(InputTest, KeysFedBetweenFramesApplyAtTheNextFrame) {
    In().KeyDown("space");
    EXPECT_FALSE(In().GetKey("space"));  // not before the frame starts
    Step();
    In().KeyUp("space");
    Step(3);
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_TRUE(seen[0].down && seen[0].held && !seen[0].up);
    EXPECT_TRUE(!seen[1].down && !seen[1].held && seen[1].up);
    EXPECT_TRUE(!seen[2].down && !seen[2].held && !seen[2].up);
    In().KeyDown("space");
    Step(2);
    EXPECT_TRUE(seen[4].down && seen[4].held);
    EXPECT_TRUE(!seen[5].down && seen[5].held);  // held on, pressed only once
}

// Both events are applied at the start of the same frame. They leave the key up, so held is false,
// yet both edges are still reported.
TEST_F(InputTest, ATapBetweenTwoFramesIsNotLost) {
    In().KeyDown("space");
    In().KeyUp("space");
    Step();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_TRUE(seen[0].down && seen[0].up && !seen[0].held);
}

// Of several events fed before one frame, the last position wins: {20, 30} in frame 1 and {50, 60}
// in frame 2, where the move to {40, 40} is never seen. An axis also waits for the frame but then
// keeps its value, unlike the pressed and released flags.
TEST_F(InputTest, PointerEventsApplyInTheOrderFed) {
    In().PointerDown({10, 10});
    In().PointerMove({20, 30});
    Step();
    In().PointerMove({40, 40});
    EXPECT_EQ(In().PointerPosition(), (tw::Vector2{20, 30}));  // moves wait for the frame too
    In().PointerUp({50, 60});
    In().SetAxis("Horizontal", 0.5f);
    EXPECT_EQ(In().GetAxis("Horizontal"), 0.0f);
    Step(2);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].pointer, (tw::Vector2{20, 30}));
    EXPECT_TRUE(seen[0].pressed && seen[0].pointerHeld && !seen[0].released);
    EXPECT_EQ(seen[1].pointer, (tw::Vector2{50, 60}));
    EXPECT_TRUE(!seen[1].pressed && !seen[1].pointerHeld && seen[1].released);
    EXPECT_EQ(seen[1].axis, 0.5f);
    EXPECT_TRUE(!seen[2].pressed && !seen[2].released);
    EXPECT_EQ(seen[2].axis, 0.5f);
}

class CrossThreadTest : public CoreTest {};

// The join makes sure that all three items are queued before the step, so an empty list there
// proves that Post ran nothing itself. The middle item throws; its exception is logged and must
// not keep the third from running.
TEST_F(CrossThreadTest, WorkPostedElsewhereRunsOnTheMainThreadAtTheNextFrame) {
    QuietErrors();
    std::vector<std::string> ran;
    std::thread::id ranOn;
    std::thread([&] {
        rt.CrossThread().Post([&] {
            ranOn = std::this_thread::get_id();
            ran.push_back("first");
        });
        rt.CrossThread().Post([] { throw std::runtime_error("bad work"); });
        rt.CrossThread().Post([&] { ran.push_back("after the failure"); });
    }).join();
    EXPECT_TRUE(ran.empty());
    Step();
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "after the failure"}));
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    EXPECT_TRUE(log.Has(tw::LogKind::Exception, "bad work"));
    EXPECT_EQ(rt.CrossThread().Size(), 0u);
}

// --- shutdown

// Reads its component when the routine frame holding it is destroyed.
struct ReadsOwnerAtTheEnd {
    // Read in the destructor, so the component must still be alive when the routine's frame is
    // destroyed.
    Probe* probe;
    std::string* out;
    ~ReadsOwnerAtTheEnd() { *out = probe->tag; }
};

tw::Routine HoldsOn(Probe* p, std::string* out) {
    ReadsOwnerAtTheEnd r{p, out};
    for (;;) co_await tw::NextFrame{};
}

// The journal and the result variables are declared outside the inner block because hooks and
// frame destructors write to them while the runtime is being destroyed at its end.
TEST(RuntimeShutdown, DestroysEverythingWithItsHooksWhileItIsCurrent) {
    Journal journal;
    std::string readAtEnd;
    std::vector<tw::Runtime*> currentInHooks;
    {
        tw::Runtime rt;
        // Fills in the probe before attaching it, so hooks that run on attachment already find its
        // journal and tag.
        auto make = [&](tw::SceneObject* o, const std::string& tag) {
            auto p = std::make_unique<Probe>();
            p->journal = &journal;
            p->tag = tag;
            p->logFrames = false;
            return static_cast<Probe*>(o->AddComponent(std::move(p)));
        };
        auto* kept = rt.ActiveScene().CreateObject("kept");
        make(kept, "kept");
        rt.KeepAcrossLoads(kept);
        auto* other = rt.ActiveScene().CreateObject("other");
        make(other, "other");
        tw::Ref<tw::SceneObject> otherRef = other;
        auto* a = make(rt.ActiveScene().CreateObject("a"), "a");
        a->react = [&](Probe&, const std::string& hook) {
            if (hook != "Destroy") return;
            currentInHooks.push_back(tw::Runtime::Current());
            tw::Destroy(otherRef.Get());  // deferred: still carried out at shutdown
        };
        a->StartRoutine(HoldsOn(a, &readAtEnd));
        rt.Step(0.01f);
        // Clears the lines so far, so the counts below cover the shutdown alone.
        journal.Take();
        EXPECT_EQ(tw::Runtime::Current(), &rt);
        // Stores the expected runtime as entry 0; the Destroy hook adds entry 1 during shutdown,
        // and the two are compared once the runtime has gone.
        currentInHooks.push_back(&rt);
    }
    EXPECT_EQ(tw::Runtime::Current(), nullptr);
    ASSERT_EQ(currentInHooks.size(), 2u);
    EXPECT_EQ(currentInHooks[1], currentInHooks[0]);
    EXPECT_EQ(readAtEnd, "a");
    // Exactly one Destroy each: the object kept across loads is not missed, and the extra deferred
    // destroy of the other one does not run its hook twice.
    for (const char* tag : {"kept", "other", "a"})
        EXPECT_EQ(std::count(journal.lines.begin(), journal.lines.end(), std::string(tag) + ":Destroy"), 1)
            << tag;
}

// The newest runtime is the current one. Destroying the older must not clear that, and destroying
// the newer must give null and not fall back to the one already freed.
TEST(RuntimeShutdown, RuntimesEndingOutOfOrderLeaveNoDanglingCurrent) {
    auto first = std::make_unique<tw::Runtime>();
    auto second = std::make_unique<tw::Runtime>();
    EXPECT_EQ(tw::Runtime::Current(), second.get());
    first.reset();
    EXPECT_EQ(tw::Runtime::Current(), second.get());
    second.reset();
    EXPECT_EQ(tw::Runtime::Current(), nullptr);
}

}  // namespace

// The gate reads the count before each frame advances it, so three frames give 0, 1, 2.
TEST(RuntimeGateTest, TheFrameGateRunsBeforeEveryFrameOfRun) {
    tw::Runtime rt;
    std::vector<int64_t> seenAtGate;
    rt.SetFrameGate([&] { seenAtGate.push_back(rt.Time().frameCount); });
    rt.Run(3, 0.01f);
    EXPECT_EQ(seenAtGate, (std::vector<int64_t>{0, 1, 2}));
}
