#pragma once
// Delayed and repeating calls of reflected component operations, in scaled time.
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace tw {

class Component;

class InvokeScheduler {
public:
    void Add(Component* target, std::string operation, double dueTime, float rate);
    void Cancel(const Component* target, const std::string& operation);
    bool IsInvoking(const Component* target, const std::string& operation) const;
    // Calls every entry due at `now`; entries added during the calls wait for the next frame.
    void RunDue(double now);
    void Clear() { _entries.clear(); }

private:
    struct Entry {
        Ref<Component> target;
        const Component* identity;
        std::string operation;
        double due;
        float rate;  // <= 0: once
        bool cancelled = false;
    };
    std::vector<Entry> _entries;
};

}  // namespace tw
