/*
 * Submit queues jobs under the mutex and Loop runs them one by one, with _wake signalling work or
 * a stop and _idle a finished job. _busy covers the time between a job leaving the queue and its
 * end, when an empty queue alone would look idle.
 */
#include "engine/assets/AssetWorker.h"

#include <exception>

#include "engine/platform/Log.h"

namespace tw {

AssetWorker::AssetWorker() = default;

AssetWorker::~AssetWorker() {
    {
        std::lock_guard lock(_mutex);
        _stop = true;
        _jobs.clear();
    }
    _wake.notify_all();
    if (_thread.joinable()) _thread.join();
}

AssetWorker& AssetWorker::Shared() {
    static AssetWorker worker;
    return worker;
}

void AssetWorker::Submit(std::function<void()> job) {
    {
        std::lock_guard lock(_mutex);
        _jobs.push_back(std::move(job));
        // Tested under the mutex, so simultaneous first submits start one thread.
        if (!_thread.joinable()) _thread = std::thread([this] { Loop(); });
    }
    _wake.notify_one();
}

void AssetWorker::WaitIdle() {
    std::unique_lock lock(_mutex);
    // A job must not wait here, since _busy stays true while it runs.
    _idle.wait(lock, [this] { return _stop || (_jobs.empty() && !_busy); });
}

void AssetWorker::Loop() {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(_mutex);
            _wake.wait(lock, [this] { return _stop || !_jobs.empty(); });
            if (_stop) break;
            job = std::move(_jobs.front());
            _jobs.pop_front();
            _busy = true;
        }
        try {
            job();
        } catch (const std::exception& e) {
            EngineLog::Error(std::string("Asset worker job failed: ") + e.what());
        }
        // Destroys the job's captures before _busy clears, so they are gone when WaitIdle returns.
        job = nullptr;
        {
            std::lock_guard lock(_mutex);
            _busy = false;
        }
        _idle.notify_all();
    }
    _idle.notify_all();
}

}  // namespace tw
