#pragma once
// The asset worker: the one thread that reads bundle files, so a large read never stalls a
// frame. Jobs run in submission order; they touch plain data only and hand results to the
// main thread through a RuntimeMailbox. The thread starts with the first job, so a run that
// reads no bundle in the background (or only waits for an idle worker) starts none.
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace tw {

class AssetWorker {
public:
    AssetWorker();
    ~AssetWorker();  // jobs not started yet are dropped; a running one finishes first
    AssetWorker(const AssetWorker&) = delete;
    AssetWorker& operator=(const AssetWorker&) = delete;

    // The process's asset worker, started on first use.
    static AssetWorker& Shared();

    void Submit(std::function<void()> job);
    // Blocks until every job submitted before the call has run.
    void WaitIdle();

private:
    void Loop();

    std::mutex _mutex;  // guards the queue and the flags; never held while a job runs
    std::condition_variable _wake;
    std::condition_variable _idle;
    std::deque<std::function<void()>> _jobs;
    bool _busy = false;
    bool _stop = false;
    std::thread _thread;  // started by the first Submit, under the mutex
};

}  // namespace tw
