#pragma once
// Keeps started routines and resumes each one when what it waits for has happened.
#include <map>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace tw {

class Component;
struct FrameTime;

class RoutineScheduler {
public:
    ~RoutineScheduler();
    RoutineId Start(Component* owner, Routine routine);
    void Stop(RoutineId id);
    void StopAll(const Component* owner);
    bool IsRunning(RoutineId id) const { return _entries.count(id) != 0; }
    size_t Count() const { return _entries.size(); }

    // Resumes the routines due in this phase; endOfFrame picks EndOfFrame waits only.
    void ResumeDue(const FrameTime& time, bool endOfFrame);

    // The routine being resumed right now (children are started on its owner).
    Component* CurrentOwner() const;

private:
    struct Entry {
        Ref<Component> owner;
        Routine::Handle handle;
    };
    // Runs the routine until its next suspension; false when it has finished.
    bool Resume(RoutineId id);
    bool Due(const RoutineWait& wait, const FrameTime& time, bool endOfFrame) const;
    void Erase(RoutineId id);

    std::map<RoutineId, Entry> _entries;
    RoutineId _nextId = 1;
    std::vector<RoutineId> _resuming;
};

}  // namespace tw
