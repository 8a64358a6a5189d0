#pragma once
// ThreadManager: a manager whose background worker takes thread events from a queue shared by
// all instances and does file work off the main thread: an extraction notice and an HTTP(S)
// file download with progress. It reports through EventData notifications given to the
// callback of the latest AddEvent: "UpdateProgress" texts, "UpdateDownload" with the target of a
// finished download, and "UpdateDownloadFailed" with the target of one that failed (its partial
// file removed, an existing target left as it was). The driver does not register it; whoever needs it adds it.
//
// Notifications arrive on the worker or on the download's thread, never on the main thread:
// the callback hands its results over to the main thread itself (for example through the
// runtime's cross-thread queue) before it touches scene objects or script state.
//
// Life: the worker starts on the first frame; destruction stops it and any running download
// and waits for them, so no event is handled and no notification arrives after destruction.
// Events still queued stay in the shared queue.
#include <atomic>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/TypeName.h"
#include "framework/core/BaseManager.h"
#include "framework/core/EventData.h"
#include "framework/core/ThreadDownload.h"
#include "framework/core/ThreadEvent.h"

namespace M_Core {

class ThreadManager : public M_Core::BaseManager {
public:
    TW_TYPE_NAME("M_Core.ThreadManager")
    using SyncEvent = std::function<void(const EventData&)>;

    ThreadManager();
    ~ThreadManager() override;

    // Queues the event and makes func the receiver of every later notification. Returns at once.
    void AddEvent(const ThreadEvent& evt, SyncEvent func);

    // Events waiting in the shared queue (diagnostics and tests).
    static size_t PendingEvents();
    // The target path of the download started last; empty before the first.
    std::string CurDownFile() const;
    bool IsWorkerRunning() const { return _thread.joinable(); }

protected:
    void OnCreate() override;
    void OnStart() override;
    // The manager's own destruction step: stops the worker instead of running __OnRemove.
    void OnDestroy() override;

private:
    // The worker loop: one event per pass, a millisecond apart, until stopped.
    void OnWorkerUpdate();
    void OnSyncEvent(const EventData& data);
    void OnExtractFile(const std::vector<std::any>& evParams);
    void OnDownloadFile(const std::vector<std::any>& evParams);
    void ProgressChanged(int64_t received, int64_t total, double seconds);
    void StopWorker();

    std::thread _thread;
    SyncEvent _func;  // guarded by _lockObj
    std::string _curDownFile;
    std::vector<std::unique_ptr<ThreadDownload>> _downloads;
    mutable std::mutex _stateLock;  // _curDownFile and _downloads
    std::atomic<bool> _stop{false};
    SyncEvent _syncEvent;

    static std::mutex _lockObj;
    static std::deque<ThreadEvent> _events;
};

}  // namespace M_Core
