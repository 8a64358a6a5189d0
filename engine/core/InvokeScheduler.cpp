/*
 * Keeps delayed calls in a vector and, on RunDue, makes those whose time has come by operation
 * name through the TypeRegistry. Cancelling only marks an entry; RunDue removes the marked ones
 * after its loop, so operations may add or cancel calls while it walks by index.
 */
#include "engine/core/InvokeScheduler.h"

#include <algorithm>
#include <exception>

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/platform/Log.h"

namespace tw {

void InvokeScheduler::Add(Component* target, std::string operation, double dueTime, float rate) {
    _entries.push_back({Ref<Component>(target), target, std::move(operation), dueTime, rate});
}

void InvokeScheduler::Cancel(const Component* target, const std::string& operation) {
    for (auto& e : _entries)
        if (e.identity == target && (operation.empty() || e.operation == operation)) e.cancelled = true;
}

bool InvokeScheduler::IsInvoking(const Component* target, const std::string& operation) const {
    return std::any_of(_entries.begin(), _entries.end(), [&](const Entry& e) {
        return !e.cancelled && e.identity == target && e.target &&
               (operation.empty() || e.operation == operation);
    });
}

void InvokeScheduler::RunDue(double now) {
    size_t count = _entries.size();
    for (size_t i = 0; i < count; ++i) {
        if (_entries[i].cancelled) continue;
        Component* target = _entries[i].target.Get();
        if (!target) {
            _entries[i].cancelled = true;
            continue;
        }
        // A due call whose target is inactive or disabled is not dropped: it waits until the
        // target is active and enabled.
        if (_entries[i].due > now || !target->IsActiveAndEnabled()) continue;
        if (_entries[i].rate > 0) {
            _entries[i].due += _entries[i].rate;
            // Missed repeats are not made up: with rate 0.5, due 1.0 and now 2.3, due becomes 1.5,
            // then 2.8, and one call is made.
            if (_entries[i].due <= now) _entries[i].due = now + _entries[i].rate;
        } else {
            // Marked before the call, so an operation that invokes itself again adds a fresh entry
            // this mark doesn't touch.
            _entries[i].cancelled = true;
        }
        std::string op = _entries[i].operation;  // the call may grow the vector
        try {
            TypeRegistry::Instance().CallOperation(*target, op);
        } catch (const std::exception& e) {
            EngineLog::Exception("Invoked operation \"" + op + "\" of " + target->TypeName() +
                                 " failed: " + e.what());
        } catch (...) {
            EngineLog::Exception("Invoked operation \"" + op + "\" of " + target->TypeName() + " failed");
        }
    }
    std::erase_if(_entries, [](const Entry& e) { return e.cancelled; });
}

}  // namespace tw
