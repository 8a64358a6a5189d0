#pragma once
// Routines: C++20 coroutines started on a component and resumed by the runtime.
//
//   tw::Routine Blink(Light* light) {
//       for (;;) { light->Toggle(); co_await tw::WaitSeconds{0.5f}; }
//   }
//   component->StartRoutine(Blink(light));
//
// A routine runs up to its first co_await at once when started. Awaitables: NextFrame,
// EndOfFrame, WaitSeconds (scaled time), WaitRealSeconds, WaitUntil(predicate),
// WaitFor(async operation) and another Routine: it runs on the same component, the awaiting
// routine goes on as soon as it ends, and stopping the awaiting routine stops it too.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/AsyncOperation.h"

namespace tw {

using RoutineId = int64_t;

// What a suspended routine waits for.
struct RoutineWait {
    enum class Kind { Now, NextFrame, EndOfFrame, ScaledTime, RealTime, Predicate, Routine };
    Kind kind = Kind::Now;
    double until = 0;                 // for the two time kinds
    int64_t frame = 0;                // frame count at suspension, for NextFrame
    std::function<bool()> predicate;  // for Predicate
    RoutineId routine = 0;            // for Routine: the awaited child
};

class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : _h(h) {}
    Routine(Routine&& o) noexcept : _h(o._h) { o._h = {}; }
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            _h = o._h;
            o._h = {};
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool Valid() const { return static_cast<bool>(_h); }
    // Gives up ownership of the coroutine frame (the scheduler takes it).
    Handle Release() {
        Handle h = _h;
        _h = {};
        return h;
    }

    // Awaiting a routine starts it on the awaiting routine's component and waits for its end.
    struct Awaiter {
        Routine& child;
        RoutineId childId = 0;
        bool await_ready();
        void await_suspend(Handle parent);
        void await_resume() {}
    };
    Awaiter operator co_await() && { return Awaiter{*this}; }

private:
    void Reset() {
        if (_h) _h.destroy();
        _h = {};
    }
    Handle _h;
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
struct WaitSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
struct WaitRealSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
struct WaitUntil {
    std::function<bool()> predicate;
    bool await_ready() const { return predicate(); }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
inline WaitUntil WaitFor(AsyncOperationPtr op) {
    return WaitUntil{[op] { return !op || op->IsDone(); }};
}

}  // namespace tw
