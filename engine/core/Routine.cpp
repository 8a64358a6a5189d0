/*
 * Turns each co_await into a RoutineWait in the promise of the suspending routine, which the
 * scheduler reads to decide when to resume it. Deadlines are absolute: WaitSeconds{0.5f} at time
 * 10 waits until 10.5. Awaiting another routine starts it first and suspends the parent only if
 * the child is still running.
 */
#include "engine/core/Routine.h"

#include <exception>

#include "engine/core/Runtime.h"
#include "engine/platform/Log.h"

namespace tw {

namespace {
FrameTime NowTime() {
    auto* rt = Runtime::Current();
    return rt ? rt->Time() : FrameTime{};
}
}  // namespace

void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        EngineLog::Exception(std::string("Routine failed: ") + e.what());
    } catch (...) {
        EngineLog::Exception("Routine failed with an unknown exception");
    }
}

bool Routine::Awaiter::await_ready() {
    auto* rt = Runtime::Current();
    // With no runtime or an empty child there is nothing to wait for, so the parent continues
    // without suspending.
    if (!rt || !child.Valid()) return true;
    auto& scheduler = rt->Routines();
    childId = scheduler.Start(scheduler.CurrentOwner(), std::move(child));
    // Start has already run the child to its first suspension; one that ended there needs no wait.
    return !scheduler.IsRunning(childId);
}

void Routine::Awaiter::await_suspend(Handle parent) {
    parent.promise().wait = {RoutineWait::Kind::Routine, 0, 0, {}, childId};
}

void NextFrame::await_suspend(Routine::Handle h) const {
    h.promise().wait = {RoutineWait::Kind::NextFrame, 0, NowTime().frameCount, {}};
}

void EndOfFrame::await_suspend(Routine::Handle h) const {
    h.promise().wait = {RoutineWait::Kind::EndOfFrame, 0, NowTime().frameCount, {}};
}

void WaitSeconds::await_suspend(Routine::Handle h) const {
    h.promise().wait = {RoutineWait::Kind::ScaledTime, NowTime().time + seconds, 0, {}};
}

void WaitRealSeconds::await_suspend(Routine::Handle h) const {
    h.promise().wait = {RoutineWait::Kind::RealTime, NowTime().realtimeSinceStartup + seconds, 0, {}};
}

void WaitUntil::await_suspend(Routine::Handle h) const {
    h.promise().wait = {RoutineWait::Kind::Predicate, 0, 0, predicate};
}

}  // namespace tw
