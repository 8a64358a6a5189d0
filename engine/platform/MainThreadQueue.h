#pragma once
// A locked queue of work posted from any thread and run on the main thread when drained
// (the runtime drains it at every frame start). No lock is held while the work runs.
#include <functional>
#include <mutex>
#include <vector>

namespace tw {

class MainThreadQueue {
public:
    void Post(std::function<void()> work) {
        std::lock_guard lock(_mutex);
        _pending.push_back(std::move(work));
    }
    // Runs what was posted before the call; work posted while draining waits for the next one.
    void Drain() {
        std::vector<std::function<void()>> batch;
        {
            std::lock_guard lock(_mutex);
            batch.swap(_pending);
        }
        for (auto& w : batch) w();
    }
    size_t Size() const {
        std::lock_guard lock(_mutex);
        return _pending.size();
    }

private:
    mutable std::mutex _mutex;
    std::vector<std::function<void()>> _pending;
};

}  // namespace tw
