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
    RoutineScheduler() = default;
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    RoutineId Start(Component* owner, Routine routine);
    // Ends a routine and destroys its frame; a routine that is running right now (stopping
    // itself, or one further up the resume chain) ends at its next suspension.
    void Stop(RoutineId id);
    void StopAll(const Component* owner);
    // Destroys every routine frame (the runtime's shutdown).
    void Clear();
    bool IsRunning(RoutineId id) const;
    size_t Count() const;

    // Resumes the routines due in this phase; endOfFrame picks EndOfFrame waits only.
    void ResumeDue(const FrameTime& time, bool endOfFrame);

    // The routine being resumed right now (children are started on its owner).
    Component* CurrentOwner() const;

private:
    struct Entry {
        Ref<Component> owner;
        Routine::Handle handle;
        bool stopped = false;  // stopped while running; erased once it suspends
    };
    // Runs the routine until its next suspension; false when it has finished.
    bool Resume(RoutineId id);
    // Resumes the routine awaiting `child`, which has just finished.
    void ResumeAwaiting(RoutineId child);
    bool Due(const RoutineWait& wait, const FrameTime& time, bool endOfFrame) const;
    void Erase(RoutineId id);

    std::map<RoutineId, Entry> _entries;
    RoutineId _nextId = 1;
    std::vector<RoutineId> _resuming;
};

}  // namespace tw
