#pragma once
// A locked queue of work posted from any thread and run on the main thread when drained
// (the runtime drains it at every frame start). No lock is held while the work runs.
#include <exception>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "engine/platform/Log.h"

namespace tw {

class MainThreadQueue {
public:
    void Post(std::function<void()> work) {
        std::lock_guard lock(_mutex);
        _pending.push_back(std::move(work));
    }
    // Runs what was posted before the call; work posted while draining waits for the next one.
    // A piece of work that throws is logged; the rest of the batch still runs.
    void Drain() {
        std::vector<std::function<void()>> batch;
        {
            std::lock_guard lock(_mutex);
            batch.swap(_pending);
        }
        for (auto& w : batch) {
            try {
                w();
            } catch (const std::exception& e) {
                EngineLog::Exception(std::string("Main-thread work failed: ") + e.what());
            } catch (...) {
                EngineLog::Exception("Main-thread work failed with an unknown exception");
            }
        }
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
