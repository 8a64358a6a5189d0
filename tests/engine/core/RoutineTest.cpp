// Routines: each awaitable, children, stopping (from outside, from inside, with the owner),
// and failures inside a routine.
#include <stdexcept>
#include <thread>

#include "Support.h"
#include "engine/core/Routine.h"

using namespace twtest;

namespace {

// Sets its flag when the routine frame holding it is destroyed.
struct Sentinel {
    bool* destroyed;
    // Runs when the body leaves its scope and also when a suspended frame is destroyed, so the
    // flag covers both ways for a routine to end. The bool it points to must outlive the frame.
    ~Sentinel() { *destroyed = true; }
};

// Gives each test one live object with a probe to start routines on. A test starts a routine,
// steps frames and compares frame numbers or journal lines; the frame count reads 0 until the
// first step.
class RoutineTest : public CoreTest {
protected:
    RoutineTest() {
        owner = AddProbe(Root("owner"), "owner");
        owner->journal = nullptr;  // the journal is the routines' own here
        // Drops whatever was journalled during setup, so that a test's first Take holds its own
        // lines alone.
        journal.Take();
    }
    int64_t Frame() const { return rt.Time().frameCount; }
    // Not owned: the component belongs to its scene object. Tests that destroy that object must
    // not use this pointer afterwards.
    Probe* owner;
    // Members, not locals of a test: routines still running when a test ends are destroyed
    // with the runtime, after the test's locals are gone.
    bool frameGone = false, otherGone = false, childGone = false;
    int resumes = 0, otherResumes = 0;
};

// Records the frame number before each wait and once more after the last, so a count of 3 gives
// four entries. The vector is held by reference and must live as long as the routine can still
// resume.
tw::Routine EveryFrame(tw::Runtime& rt, std::vector<int64_t>& frames, int count) {
    for (int i = 0; i < count; ++i) {
        frames.push_back(rt.Time().frameCount);
        co_await tw::NextFrame{};
    }
    frames.push_back(rt.Time().frameCount);
}

// Entry 0 comes from StartRoutine itself, and frames 1 to 3 each add one. The body ends in frame
// 3, so the fourth step must add nothing.
TEST_F(RoutineTest, NextFrameResumesOncePerFrame) {
    std::vector<int64_t> frames;
    auto id = owner->StartRoutine(EveryFrame(rt, frames, 3));
    EXPECT_EQ(frames, (std::vector<int64_t>{0}));  // ran to its first wait at once
    EXPECT_TRUE(rt.Routines().IsRunning(id));
    Step(4);
    EXPECT_EQ(frames, (std::vector<int64_t>{0, 1, 2, 3}));
    EXPECT_FALSE(rt.Routines().IsRunning(id));
    EXPECT_EQ(rt.Routines().Count(), 0u);
}

// The routine is born inside frame 1's Update and records 1 at once. Its wait must not be
// satisfied later in that same frame, or the list would read 1, 1 instead of 1, 2.
TEST_F(RoutineTest, NextFrameFromAHookWaitsForTheFollowingFrame) {
    std::vector<int64_t> frames;
    owner->react = [&](Probe& p, const std::string& hook) {
        if (hook == "Update" && p.updates == 1) p.StartRoutine(EveryFrame(rt, frames, 1));
    };
    Step(2);
    EXPECT_EQ(frames, (std::vector<int64_t>{1, 2}));
}

tw::Routine EndOfFrames(Journal& j, int count) {
    for (int i = 0; i < count; ++i) {
        co_await tw::EndOfFrame{};
        j.Add("eof");
    }
}

// The second wait begins while the end-of-frame waiters of frame 1 are being resumed. It has to
// last until the end of frame 2; if it were served in the same pass, two eof lines would follow
// the first draw.
TEST_F(RoutineTest, EndOfFrameComesAfterLateHooksAndDrawing) {
    // The fixture switched the probe's journal off; here its hooks are needed to show the order.
    owner->journal = &journal;
    // A fixed step far longer than the frames keeps fixed updates out of the expected lines.
    rt.Time().fixedDeltaTime = 1000;
    rt.SetDrawer([this] { journal.Add("draw"); });
    owner->StartRoutine(EndOfFrames(journal, 2));
    journal.Take();
    Step(2);
    EXPECT_EQ(journal.Take(), (Lines{"owner:Start", "owner:Update", "owner:Late", "draw", "eof",
                                     "owner:Update", "owner:Late", "draw", "eof"}));
}

// Takes the awaitable by value so that it lives in the coroutine frame across the suspension. It
// writes resumedAt only when the wait ends, so a start value of -1 still there means the routine
// never got past it.
template <class Awaitable>
tw::Routine AwaitThen(Awaitable a, int64_t& resumedAt, tw::Runtime& rt, bool& frameGone) {
    // Writes its flag even if the wait never ends, since the runtime destroys the suspended frame
    // at teardown. That is why callers pass the fixture's frameGone and not a local.
    Sentinel s{&frameGone};
    co_await a;
    resumedAt = rt.Time().frameCount;
}

struct SecondsCase {
    const char* name;
    float seconds;
    float timeScale;
    int64_t resumedAt;  // frame; -1: still waiting after 10 frames of 0.05 s
};

class WaitSecondsScaled : public RoutineTest, public ::testing::WithParamInterface<SecondsCase> {};

TEST_P(WaitSecondsScaled, ResumesWhenScaledTimeHasPassed) {
    int64_t at = -1;
    rt.SetTimeScale(GetParam().timeScale);
    owner->StartRoutine(AwaitThen(tw::WaitSeconds{GetParam().seconds}, at, rt, frameGone));
    for (int i = 0; i < 10; ++i) rt.Step(0.05f);
    EXPECT_EQ(at, GetParam().resumedAt);
}

// Started at frame 0 with steps of 0.05 s, a wait of 0.1 s is over in frame 2. At half speed each
// step adds 0.025 s, so it takes 4 frames. A wait of zero still suspends until frame 1, and at
// scale 0 no scaled time passes, which leaves -1.
INSTANTIATE_TEST_SUITE_P(Cases, WaitSecondsScaled,
                         ::testing::Values(SecondsCase{"Normal", 0.1f, 1, 2},
                                           SecondsCase{"HalfSpeed", 0.1f, 0.5f, 4},
                                           SecondsCase{"Zero", 0, 1, 1}, SecondsCase{"Paused", 0.1f, 0, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

// Scaled time stands still at scale 0, so the resumption can come from the real clock alone. The
// first step follows the start well within 0.2 s; the 250 ms sleep then exceeds the wait, and the
// second step, frame 2, resumes it.
TEST_F(RoutineTest, WaitRealSecondsIgnoresTheTimeScale) {
    int64_t at = -1;
    rt.SetTimeScale(0);
    owner->StartRoutine(AwaitThen(tw::WaitRealSeconds{0.2f}, at, rt, frameGone));
    Step();
    EXPECT_EQ(at, -1);
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
    Step();
    EXPECT_EQ(at, 2);
}

// Covers both conditions in both states. A predicate that is already true and a null operation let
// the body run through inside StartRoutine, at frame 0. The other two stay suspended through frame
// 2 and go on in frame 3, the first frame after their condition is met.
TEST_F(RoutineTest, WaitUntilAndWaitFor) {
    bool ready = false;
    int64_t untilAt = -1, forAt = -1, readyAt = -1, nullAt = -1;
    auto op = std::make_shared<tw::AsyncOperation>();
    owner->StartRoutine(AwaitThen(tw::WaitUntil{[&] { return ready; }}, untilAt, rt, frameGone));
    owner->StartRoutine(AwaitThen(tw::WaitFor(op), forAt, rt, frameGone));
    owner->StartRoutine(AwaitThen(tw::WaitUntil{[] { return true; }}, readyAt, rt, frameGone));
    owner->StartRoutine(AwaitThen(tw::WaitFor(nullptr), nullAt, rt, frameGone));
    EXPECT_EQ(readyAt, 0);  // already true: no suspension
    EXPECT_EQ(nullAt, 0);
    Step(2);
    EXPECT_EQ(untilAt, -1);
    EXPECT_EQ(forAt, -1);
    ready = true;
    op->Complete();
    Step();
    EXPECT_EQ(untilAt, 3);
    EXPECT_EQ(forAt, 3);
}

// The operation returned by LoadSceneAsync is awaited like any other. One step both finishes the
// load and resumes the waiting routine, so the scene can be found in frame 1.
TEST_F(RoutineTest, WaitForASceneLoad) {
    rt.RegisterScene("Next", 1, [] { return std::make_unique<tw::Scene>(); });
    int64_t at = -1;
    owner->StartRoutine(
        AwaitThen(tw::WaitFor(rt.LoadSceneAsync("Next", tw::LoadSceneMode::Additive)), at, rt, frameGone));
    Step();
    EXPECT_EQ(at, 1);
    EXPECT_NE(rt.GetSceneByName("Next"), nullptr);
}

// --- children

tw::Routine Child(Journal& j, tw::Runtime& rt, int frames, bool& gone) {
    Sentinel s{&gone};
    j.Add("child start " + std::to_string(rt.Time().frameCount));
    for (int i = 0; i < frames; ++i) co_await tw::NextFrame{};
    j.Add("child end " + std::to_string(rt.Time().frameCount));
}

// Awaits a child in the middle of its body. The frame number in the line after the await shows
// whether the parent resumed in the frame the child ended or in a later one.
tw::Routine Parent(Journal& j, tw::Runtime& rt, int childFrames, bool& childGone) {
    j.Add("parent start");
    co_await Child(j, rt, childFrames, childGone);
    j.Add("parent after child " + std::to_string(rt.Time().frameCount));
    co_await tw::NextFrame{};
    j.Add("parent end");
}

// The child starts within the parent's own start, at frame 0, and its two waits end it in frame 2.
// The parent goes on in that same frame, then spends one more frame on its own wait.
TEST_F(RoutineTest, AwaitedChildRunsAndTheParentGoesOnWhenItEnds) {
    auto id = owner->StartRoutine(Parent(journal, rt, 2, childGone));
    Step(2);
    EXPECT_EQ(journal.Take(),
              (Lines{"parent start", "child start 0", "child end 2", "parent after child 2"}));
    // The child's frame is destroyed as soon as it has ended, while the parent is still running.
    EXPECT_TRUE(childGone);
    Step();
    EXPECT_EQ(journal.Take(), (Lines{"parent end"}));
    EXPECT_FALSE(rt.Routines().IsRunning(id));
}

// With zero frames the child finishes during the await, so the parent's next line also carries
// frame 0 and no step is needed.
TEST_F(RoutineTest, AChildThatNeverWaitsDoesNotSuspendTheParent) {
    bool childGone = false;
    owner->StartRoutine(Parent(journal, rt, 0, childGone));
    Lines got = journal.Take();
    EXPECT_EQ(got, (Lines{"parent start", "child start 0", "child end 0", "parent after child 0"}));
}

// Only the parent's id is stopped, while the child is in the middle of its five waits. The child's
// frame must go with it, and the count of 0 shows that neither of them stays registered.
TEST_F(RoutineTest, StoppingTheParentStopsTheAwaitedChild) {
    auto id = owner->StartRoutine(Parent(journal, rt, 5, childGone));
    Step();
    owner->StopRoutine(id);
    EXPECT_TRUE(childGone);
    EXPECT_EQ(rt.Routines().Count(), 0u);
}

// --- stopping

tw::Routine Forever(int& resumes, bool& gone) {
    Sentinel s{&gone};
    for (;;) {
        co_await tw::NextFrame{};
        ++resumes;
    }
}

// The routine is suspended when it is stopped, so its frame can be destroyed inside StopRoutine.
// The one resumption from the first step stays the only one.
TEST_F(RoutineTest, StopFromOutsideDestroysTheFrameAtOnce) {
    auto id = owner->StartRoutine(Forever(resumes, frameGone));
    Step();
    owner->StopRoutine(id);
    EXPECT_TRUE(frameGone);
    EXPECT_FALSE(rt.Routines().IsRunning(id));
    Step(2);
    EXPECT_EQ(resumes, 1);
    owner->StopRoutine(id);  // a second stop is harmless
}

// Takes a pointer to the id because StartRoutine returns the id only after the body has run to its
// first wait. The pointer is read after that wait, when the test has stored the value.
tw::Routine StopsItself(Probe* owner, tw::RoutineId* self, bool& after, bool& never, bool& gone) {
    Sentinel s{&gone};
    co_await tw::NextFrame{};
    owner->StopRoutine(*self);
    after = true;  // runs on to its next suspension
    co_await tw::NextFrame{};
    never = true;
}

// A running body cannot have its frame destroyed under it, so the stop takes effect when it next
// suspends: after is set, never is not. The second routine checks that removing the first during
// the pass does not make the pass skip its neighbour.
TEST_F(RoutineTest, StopFromInsideEndsAtTheNextSuspension) {
    tw::RoutineId id = 0;
    bool after = false, never = false;
    id = owner->StartRoutine(StopsItself(owner, &id, after, never, frameGone));
    owner->StartRoutine(Forever(otherResumes, otherGone));
    Step();
    EXPECT_TRUE(after);
    EXPECT_TRUE(frameGone);
    EXPECT_FALSE(rt.Routines().IsRunning(id));
    EXPECT_EQ(otherResumes, 1);  // the pass went on past the stopped routine
    Step();
    EXPECT_FALSE(never);
    EXPECT_EQ(otherResumes, 2);
}

tw::Routine StopsAllOfItsOwner(Probe* owner, bool& gone) {
    Sentinel s{&gone};
    owner->StopAllRoutines();
    co_await tw::NextFrame{};
}

// Here the stop comes before the routine has suspended even once. The first co_await ends it, so
// StartRoutine returns the id of a routine that is already gone.
TEST_F(RoutineTest, StopAllFromInsideDuringStart) {
    auto id = owner->StartRoutine(StopsAllOfItsOwner(owner, frameGone));
    EXPECT_TRUE(frameGone);
    EXPECT_FALSE(rt.Routines().IsRunning(id));
}

tw::Routine StartsAnother(Probe* other, Journal& j, bool& otherGone, bool& childGone, tw::Runtime& rt) {
    int dummy = 0;
    // Forever keeps a reference to dummy, which lives in this routine's frame, so the other
    // routine must not resume once this one has ended.
    other->StartRoutine(Forever(dummy, otherGone));  // runs to its first wait inside this one
    j.Add("after starting another");
    co_await Child(j, rt, 1, childGone);  // on this routine's own component
    j.Add("done");
}

// The count of 3 is made up of this routine, the one on the other object and the awaited child.
// Starting a routine on another component must not change which component the later child belongs
// to; destroying the other object shows that.
TEST_F(RoutineTest, ARoutineStartingRoutines) {
    auto* other = AddProbe(Root("other"), "other");
    owner->StartRoutine(StartsAnother(other, journal, otherGone, childGone, rt));
    EXPECT_EQ(rt.Routines().Count(), 3u);
    tw::DestroyImmediate(other->Owner());  // ends the other routine, not this one's child
    EXPECT_TRUE(otherGone);
    EXPECT_FALSE(childGone);
    journal.Take();
    Step();
    EXPECT_EQ(journal.Take(), (Lines{"child end 1", "done"}));
}

// One way for a routine's owner to end, with what is expected right after the act and in total.
struct OwnerCase {
    const char* name;
    std::function<void(Probe*)> act;
    bool goneAtOnce;
    int resumes;  // in all; a deferred destroy lets the routine run on in that frame
};

class OwnerEnds : public RoutineTest, public ::testing::WithParamInterface<OwnerCase> {};

// The first step gives one resumption before the act. Destroy is deferred to the end of the next
// frame, so the routine resumes once more there and totals 2; the other acts end it at once and
// leave 1.
TEST_P(OwnerEnds, RoutinesStopAndTheirFramesAreDestroyed) {
    tw::Ref<tw::SceneObject> root = owner->Owner();
    tw::Ref<tw::SceneObject> child = root->CreateChild("child");
    auto* childProbe = AddProbe(child.Get(), "c");
    childProbe->StartRoutine(Forever(resumes, frameGone));
    Step();
    GetParam().act(childProbe);
    EXPECT_EQ(frameGone, GetParam().goneAtOnce);
    Step();
    EXPECT_TRUE(frameGone);
    EXPECT_EQ(resumes, GetParam().resumes);
    // Reactivation does not bring a stopped routine back.
    if (root) root->SetActive(true);
    // The references read as null once their object has been destroyed, so each case reactivates
    // just what survived it.
    if (child) child->SetActive(true);
    Step(2);
    EXPECT_EQ(resumes, GetParam().resumes);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OwnerEnds,
    ::testing::Values(
        OwnerCase{"DestroyedAtEndOfFrame", [](Probe* p) { tw::Destroy(p); }, false, 2},
        OwnerCase{"DestroyedNow", [](Probe* p) { tw::DestroyImmediate(p); }, true, 1},
        OwnerCase{"ObjectDestroyedNow", [](Probe* p) { tw::DestroyImmediate(p->Owner()); }, true, 1},
        OwnerCase{"ParentDestroyedNow", [](Probe* p) { tw::DestroyImmediate(p->Owner()->Parent()); }, true,
                  1},
        OwnerCase{"ObjectDeactivated", [](Probe* p) { p->Owner()->SetActive(false); }, true, 1},
        OwnerCase{"ParentDeactivated", [](Probe* p) { p->Owner()->Parent()->SetActive(false); }, true, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// Disabling the component is unlike deactivating its object: running routines go on, and a new one
// may still be started, shown by an id other than 0.
TEST_F(RoutineTest, ADisabledBehaviourKeepsItsRoutines) {
    owner->StartRoutine(Forever(resumes, frameGone));
    owner->SetEnabled(false);
    Step(2);
    EXPECT_EQ(resumes, 2);
    EXPECT_FALSE(frameGone);
    EXPECT_NE(owner->StartRoutine(Forever(resumes, frameGone)), 0);
}

// After DestroyImmediate the owner pointer is dead, so the rest of the body uses only its own
// frame and the flags. The frame itself lasts until the next suspension.
tw::Routine DestroysItsOwner(Probe* owner, bool& after, bool& gone) {
    Sentinel s{&gone};
    co_await tw::NextFrame{};
    tw::DestroyImmediate(owner->Owner());
    after = true;
    co_await tw::NextFrame{};
}

TEST_F(RoutineTest, ARoutineDestroyingItsOwnObject) {
    bool after = false;
    owner->StartRoutine(DestroysItsOwner(owner, after, frameGone));
    Step();
    EXPECT_TRUE(after);
    EXPECT_TRUE(frameGone);
    EXPECT_EQ(rt.Routines().Count(), 0u);
}

// The token is a parameter, so it lives in the frame even before the body starts.
tw::Routine Holds(std::shared_ptr<int> token) {
    co_await tw::NextFrame{};
    (void)token;
}

// Tries an inactive object first, then an object that is in no scene. Both starts return 0 and
// destroy the routine without running it; a use count back at 1 proves that the frame's copy of
// the token is gone.
TEST_F(RoutineTest, StartRoutineNeedsAnActiveObjectInALoadedScene) {
    QuietErrors();
    auto token = std::make_shared<int>(0);
    owner->Owner()->SetActive(false);
    EXPECT_EQ(owner->StartRoutine(Holds(token)), 0);
    EXPECT_EQ(token.use_count(), 1);  // the refused routine's frame is gone
    EXPECT_TRUE(log.Has(tw::LogKind::Error, "Routine couldn't be started on 'owner'"));
    auto tmpl = std::make_unique<tw::SceneObject>("template");
    auto* p = tmpl->AddComponent<Probe>();
    EXPECT_EQ(p->StartRoutine(Holds(token)), 0);
    EXPECT_EQ(token.use_count(), 1);
    EXPECT_EQ(rt.Routines().Count(), 0u);
}

// --- failures

tw::Routine Throws(bool& gone, bool childToo, Journal& j, tw::Runtime& rt) {
    Sentinel s{&gone};
    co_await tw::NextFrame{};
    if (childToo) {
        bool childGone = false;
        co_await Child(j, rt, 0, childGone);
    }
    throw std::runtime_error("routine went wrong");
}

tw::Routine ThrowingChild() {
    co_await tw::NextFrame{};
    throw std::runtime_error("child went wrong");
}

// Has no handler around the await, so its journal line appears only if the child's exception is
// not passed on to the parent.
tw::Routine AwaitsThrowingChild(Journal& j) {
    co_await ThrowingChild();
    j.Add("parent goes on");
}

// All three routines are resumed in frame 1, where two exceptions are thrown. Each is logged and
// ends just the routine that threw it: Forever still resumes in both frames, and the parent of the
// failing child goes on as if the child had ended normally.
TEST_F(RoutineTest, AnExceptionIsLoggedAndEndsTheRoutine) {
    QuietErrors();
    auto id = owner->StartRoutine(Throws(frameGone, false, journal, rt));
    owner->StartRoutine(Forever(otherResumes, otherGone));
    owner->StartRoutine(AwaitsThrowingChild(journal));
    journal.Take();
    Step(2);
    EXPECT_TRUE(frameGone);
    EXPECT_FALSE(rt.Routines().IsRunning(id));
    EXPECT_EQ(otherResumes, 2);
    EXPECT_TRUE(log.Has(tw::LogKind::Exception, "routine went wrong"));
    EXPECT_TRUE(log.Has(tw::LogKind::Exception, "child went wrong"));
    EXPECT_EQ(journal.Take(), (Lines{"parent goes on"}));
}

}  // namespace
