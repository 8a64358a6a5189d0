/*
 * Runs queued events one at a time on a worker thread and turns their outcome into notifications.
 * AddEvent fills a queue shared by the class, and OnWorkerUpdate takes events from it and picks a
 * handler by key. A download then runs on its own ThreadDownload thread. Worker and downloads both
 * report through _syncEvent, which leads by OnSyncEvent to the callback set last. OnCreate has to
 * run before OnStart, because it sets _syncEvent.
 */
#include "framework/core/ThreadManager.h"

#include <cstdio>
#include <optional>
#include <stdexcept>

#include "framework/core/Log.h"
#include "framework/core/Message.h"

namespace M_Core {

std::mutex ThreadManager::_lockObj;
std::deque<ThreadEvent> ThreadManager::_events;

// The pointer form of any_cast matches the exact stored type and gives null instead of throwing,
// so a short or a string_view ends as the empty string.
std::string ThreadParamText(const std::any& p) {
    if (auto* s = std::any_cast<std::string>(&p)) return *s;
    if (auto* c = std::any_cast<const char*>(&p)) return *c ? *c : "";
    if (auto* b = std::any_cast<bool>(&p)) return *b ? "true" : "false";
    if (auto* i = std::any_cast<int>(&p)) return std::to_string(*i);
    if (auto* l = std::any_cast<long>(&p)) return std::to_string(*l);
    if (auto* ll = std::any_cast<long long>(&p)) return std::to_string(*ll);
    if (auto* u = std::any_cast<unsigned>(&p)) return std::to_string(*u);
    if (auto* ul = std::any_cast<unsigned long>(&p)) return std::to_string(*ul);
    if (auto* d = std::any_cast<double>(&p)) return LogValue::FormatNumber(*d);
    if (auto* f = std::any_cast<float>(&p)) return LogValue::FormatNumber(*f);
    return {};
}

ThreadManager::ThreadManager() = default;

ThreadManager::~ThreadManager() {
    StopWorker();
}

void ThreadManager::OnCreate() {
    _syncEvent = [this](const EventData& data) { OnSyncEvent(data); };
}

void ThreadManager::OnStart() {
    // Assigning to a std::thread that is still joinable would end the program, so a second start
    // does nothing. Nothing clears _stop, so a stopped manager stays stopped.
    if (_thread.joinable() || _stop) return;
    _thread = std::thread([this] { OnWorkerUpdate(); });
}

void ThreadManager::OnDestroy() {
    StopWorker();
}

// The worker is joined first so that it can't add a download after the list is taken. A repeated
// call finds no thread and an empty list.
void ThreadManager::StopWorker() {
    _stop = true;
    if (_thread.joinable()) _thread.join();
    std::vector<std::unique_ptr<ThreadDownload>> downloads;
    {
        std::lock_guard lock(_stateLock);
        downloads.swap(_downloads);
    }
    // Destroyed outside _stateLock: a callback still running may call CurDownFile, which needs
    // that lock, while this thread waits for it.
    downloads.clear();  // cancels each transfer and waits for its thread
}

void ThreadManager::AddEvent(const ThreadEvent& evt, SyncEvent func) {
    std::lock_guard lock(_lockObj);
    _func = std::move(func);
    _events.push_back(evt);
}

size_t ThreadManager::PendingEvents() {
    std::lock_guard lock(_lockObj);
    return _events.size();
}

std::string ThreadManager::CurDownFile() const {
    std::lock_guard lock(_stateLock);
    return _curDownFile;
}

void ThreadManager::OnWorkerUpdate() {
    while (!_stop) {
        std::optional<ThreadEvent> evt;
        {
            std::lock_guard lock(_lockObj);
            if (!_events.empty() && !_stop) {
                // Taken out under the lock but handled after its release, because the handlers'
                // notifications lock _lockObj again.
                evt = std::move(_events.front());
                _events.pop_front();
            }
        }
        if (evt) {
            // An exception leaving the thread function would end the program; here it costs only
            // the one event.
            try {
                if (evt->Key == MessageName::UPDATE_EXTRACT) {
                    OnExtractFile(evt->Params);
                } else if (evt->Key == MessageName::UPDATE_DOWNLOAD) {
                    OnDownloadFile(evt->Params);
                }
            } catch (const std::exception& e) {
                Log::Error(e.what());
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

void ThreadManager::OnSyncEvent(const EventData& data) {
    SyncEvent func;
    {
        std::lock_guard lock(_lockObj);
        // Copied so that the callback runs unlocked and may itself call AddEvent.
        func = _func;
    }
    if (func) func(data);
}

void ThreadManager::OnExtractFile(const std::vector<std::any>& evParams) {
    Log::Warn("Thread evParams: >>", evParams.size());
    _syncEvent(EventData(MessageName::UPDATE_DOWNLOAD, {}));
}

void ThreadManager::OnDownloadFile(const std::vector<std::any>& evParams) {
    if (evParams.size() < 2)
        throw std::invalid_argument("ThreadManager: a download needs a URL and a target path, got " +
                                    std::to_string(evParams.size()) + " parameter(s)");
    std::string url = ThreadParamText(evParams[0]);
    std::string target = ThreadParamText(evParams[1]);
    std::lock_guard lock(_stateLock);
    _curDownFile = target;
    // Finished downloads are dropped when the next one starts, since a download can't join its own
    // thread.
    std::erase_if(_downloads, [](const std::unique_ptr<ThreadDownload>& d) { return d->Done(); });
    // Each download keeps its own target and clock, so two at once don't mix their reports.
    _downloads.push_back(std::make_unique<ThreadDownload>(
        url, target,
        [this](int64_t received, int64_t total, double seconds) {
            ProgressChanged(received, total, seconds);
        },
        [this, url, target](bool ok, const std::string& error) {
            if (ok) {
                _syncEvent(EventData(MessageName::UPDATE_DOWNLOAD, target));
            } else {
                Log::Error("ThreadManager: download failed", url, error);
                _syncEvent(EventData(MessageName::UPDATE_DOWNLOAD_FAILED, target));
            }
        }));
}

void ThreadManager::ProgressChanged(int64_t received, int64_t, double seconds) {
    if (seconds < 1e-6) seconds = 1e-6;
    // Average speed since the start: 2097152 bytes in 4 seconds give "512.00 kb/s".
    double speed = (static_cast<double>(received) / 1024.0) / seconds;
    char text[64];
    std::snprintf(text, sizeof text, "%.2f kb/s", speed);
    _syncEvent(EventData(MessageName::UPDATE_PROGRESS, std::string(text)));
}

}  // namespace M_Core
