/*
 * Owns the coroutine frames of started routines and drives them through Resume, which runs one
 * until it suspends or ends. ResumeDue visits them in each of the frame's two phases, while a
 * routine that ends wakes its awaiting parent directly through ResumeAwaiting. Since running a
 * routine can start, stop or finish others, loops work on copied ids and entries are looked up
 * again after each resume. The _resuming stack marks frames that are executing, which Stop must
 * not destroy.
 */
#include "engine/core/RoutineScheduler.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Time.h"

namespace tw {

namespace {
// Routines run while their component is alive on an active object of a loaded scene.
bool OwnerRuns(const Component* c) {
    const SceneObject* o = c ? c->Owner() : nullptr;
    return c && c->IsAlive() && o && o->IsAlive() && o->IsLive() && o->ActiveInHierarchy();
}
}  // namespace

RoutineScheduler::~RoutineScheduler() {
    Clear();
}

void RoutineScheduler::Clear() {
    // A frame's locals may start or stop routines as they are destroyed.
    while (!_entries.empty()) {
        // The map is emptied before the frames are destroyed, so a Stop call from a local's
        // destructor finds no entry to destroy twice.
        auto entries = std::move(_entries);
        _entries.clear();
        for (auto& [id, e] : entries) e.handle.destroy();
    }
}

RoutineId RoutineScheduler::Start(Component* owner, Routine routine) {
    auto handle = routine.Release();
    if (!handle) return 0;
    RoutineId id = _nextId++;
    // Stored before the first Resume, which finds the routine by id. Ids begin at 1, leaving 0 for
    // an empty routine; the id returned may belong to a routine that has already ended.
    _entries[id] = Entry{Ref<Component>(owner), handle};
    Resume(id);
    return id;
}

bool RoutineScheduler::IsRunning(RoutineId id) const {
    auto it = _entries.find(id);
    return it != _entries.end() && !it->second.stopped;
}

size_t RoutineScheduler::Count() const {
    return static_cast<size_t>(
        std::count_if(_entries.begin(), _entries.end(), [](const auto& e) { return !e.second.stopped; }));
}

bool RoutineScheduler::Resume(RoutineId id) {
    auto it = _entries.find(id);
    if (it == _entries.end() || it->second.stopped) return false;
    auto handle = it->second.handle;
    // The old wait is cleared so that a routine that ends doesn't still appear to be awaiting a
    // child.
    handle.promise().wait = {};
    _resuming.push_back(id);
    handle.resume();
    _resuming.pop_back();
    // Looked up again because the code just run may have removed the entry.
    it = _entries.find(id);
    if (it == _entries.end()) return false;
    if (it->second.stopped) {
        Erase(id);
        return false;
    }
    if (handle.done()) {
        // Erased before the parent wakes, so the child's locals are gone and IsRunning is false by
        // the time the parent continues.
        Erase(id);
        ResumeAwaiting(id);
        return false;
    }
    return true;
}

void RoutineScheduler::ResumeAwaiting(RoutineId child) {
    for (auto& [id, e] : _entries) {
        const RoutineWait& wait = e.handle.promise().wait;
        if (e.stopped || wait.kind != RoutineWait::Kind::Routine || wait.routine != child) continue;
        // A coroutine that hasn't suspended must not be resumed again.
        if (std::find(_resuming.begin(), _resuming.end(), id) != _resuming.end()) return;
        RoutineId parent = id;
        if (OwnerRuns(e.owner.Get())) {
            Resume(parent);
        } else {
            Erase(parent);
        }
        // Leaves the loop at once, as Resume or Erase may have changed the map being walked.
        // Awaiting moves the child into the scheduler, so it has one parent at most.
        return;
    }
}

void RoutineScheduler::Stop(RoutineId id) {
    auto it = _entries.find(id);
    if (it == _entries.end()) return;
    if (std::find(_resuming.begin(), _resuming.end(), id) != _resuming.end()) {
        // Its frame is executing: destroying it now would pull the stack from under it.
        it->second.stopped = true;
        return;
    }
    Erase(id);
}

void RoutineScheduler::StopAll(const Component* owner) {
    // Ids are collected first because stopping one routine can erase its awaited children as well.
    // Identity compares addresses, so this also matches a component already destroyed.
    std::vector<RoutineId> ids;
    for (auto& [id, e] : _entries)
        if (e.owner.Identity() == owner && !e.stopped) ids.push_back(id);
    for (auto id : ids) Stop(id);
}

void RoutineScheduler::Erase(RoutineId id) {
    auto it = _entries.find(id);
    if (it == _entries.end()) return;
    auto handle = it->second.handle;
    // Read now because the promise lives inside the frame destroyed below. The entry goes before
    // the frame, so destructors calling back in don't find it.
    RoutineWait::Kind kind = handle.promise().wait.kind;
    RoutineId child = handle.promise().wait.routine;
    _entries.erase(it);
    handle.destroy();
    // A child being awaited is part of its parent's work.
    if (kind == RoutineWait::Kind::Routine) Stop(child);
}

Component* RoutineScheduler::CurrentOwner() const {
    // The innermost routine is at the back; outside any routine there is no owner.
    if (_resuming.empty()) return nullptr;
    auto it = _entries.find(_resuming.back());
    return it == _entries.end() ? nullptr : it->second.owner.Get();
}

bool RoutineScheduler::Due(const RoutineWait& wait, const FrameTime& time, bool endOfFrame) const {
    using K = RoutineWait::Kind;
    // Splits the two phases: EndOfFrame waits are due only in the second, all others only in the
    // first.
    if (wait.kind == K::EndOfFrame) return endOfFrame;
    if (endOfFrame) return false;
    switch (wait.kind) {
        case K::Now:
            return true;
        case K::NextFrame:
            // A routine that suspends during frame 7 stays suspended for the rest of it and is due
            // in frame 8.
            return time.frameCount > wait.frame;
        case K::ScaledTime:
            return time.time >= wait.until;
        case K::RealTime:
            return time.realtimeSinceStartup >= wait.until;
        case K::Predicate:
            return !wait.predicate || wait.predicate();
        case K::Routine:
            return !IsRunning(wait.routine);  // the child was stopped
        default:
            return true;
    }
}

void RoutineScheduler::ResumeDue(const FrameTime& time, bool endOfFrame) {
    // A snapshot in starting order: routines started during this pass wait for the next one, and
    // those erased meanwhile are skipped.
    std::vector<RoutineId> ids;
    ids.reserve(_entries.size());
    for (auto& [id, e] : _entries) ids.push_back(id);
    for (auto id : ids) {
        auto it = _entries.find(id);
        if (it == _entries.end() || it->second.stopped) continue;
        // A routine ends with its component: destroyed, or its object deactivated.
        if (!OwnerRuns(it->second.owner.Get())) {
            // Checked before Due, so the predicate of a routine whose component no longer runs
            // isn't called.
            Erase(id);
            continue;
        }
        // A copy: a predicate that stops its own routine must not destroy itself while running.
        RoutineWait wait = it->second.handle.promise().wait;
        if (Due(wait, time, endOfFrame)) Resume(id);
    }
}

}  // namespace tw
