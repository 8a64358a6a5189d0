#include "engine/core/RoutineScheduler.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Time.h"

namespace tw {

RoutineScheduler::~RoutineScheduler() {
    auto entries = std::move(_entries);
    for (auto& [id, e] : entries) e.handle.destroy();
}

RoutineId RoutineScheduler::Start(Component* owner, Routine routine) {
    auto handle = routine.Release();
    if (!handle) return 0;
    RoutineId id = _nextId++;
    _entries[id] = Entry{Ref<Component>(owner), handle};
    Resume(id);
    return id;
}

bool RoutineScheduler::Resume(RoutineId id) {
    auto it = _entries.find(id);
    if (it == _entries.end()) return false;
    auto handle = it->second.handle;
    handle.promise().wait = {};
    _resuming.push_back(id);
    handle.resume();
    _resuming.pop_back();
    it = _entries.find(id);
    if (it == _entries.end()) return false;  // stopped from inside and already erased
    if (handle.done()) {
        Erase(id);
        return false;
    }
    return true;
}

void RoutineScheduler::Stop(RoutineId id) {
    if (std::find(_resuming.begin(), _resuming.end(), id) != _resuming.end()) {
        // Running right now: it ends at its next suspension. Keep the frame alive until then by
        // turning its wait into one that is never due, and erase it after it suspends.
        auto it = _entries.find(id);
        if (it != _entries.end()) it->second.owner.Reset();
        return;
    }
    Erase(id);
}

void RoutineScheduler::StopAll(const Component* owner) {
    std::vector<RoutineId> ids;
    for (auto& [id, e] : _entries)
        if (e.owner.Identity() == owner) ids.push_back(id);
    for (auto id : ids) Stop(id);
}

void RoutineScheduler::Erase(RoutineId id) {
    auto it = _entries.find(id);
    if (it == _entries.end()) return;
    auto handle = it->second.handle;
    _entries.erase(it);
    handle.destroy();
}

Component* RoutineScheduler::CurrentOwner() const {
    if (_resuming.empty()) return nullptr;
    auto it = _entries.find(_resuming.back());
    return it == _entries.end() ? nullptr : it->second.owner.Get();
}

bool RoutineScheduler::Due(const RoutineWait& wait, const FrameTime& time, bool endOfFrame) const {
    using K = RoutineWait::Kind;
    if (wait.kind == K::EndOfFrame) return endOfFrame;
    if (endOfFrame) return false;
    switch (wait.kind) {
        case K::Now: return true;
        case K::NextFrame: return time.frameCount > wait.frame;
        case K::ScaledTime: return time.time >= wait.until;
        case K::RealTime: return time.realtimeSinceStartup >= wait.until;
        case K::Predicate: return !wait.predicate || wait.predicate();
        default: return true;
    }
}

void RoutineScheduler::ResumeDue(const FrameTime& time, bool endOfFrame) {
    std::vector<RoutineId> ids;
    ids.reserve(_entries.size());
    for (auto& [id, e] : _entries) ids.push_back(id);
    for (auto id : ids) {
        auto it = _entries.find(id);
        if (it == _entries.end()) continue;
        Component* owner = it->second.owner.Get();
        // A routine ends with its component: destroyed, or its object deactivated.
        if (!owner || !owner->IsActiveAndEnabled()) {
            Erase(id);
            continue;
        }
        if (Due(it->second.handle.promise().wait, time, endOfFrame)) Resume(id);
    }
}

}  // namespace tw
