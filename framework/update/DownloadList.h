#pragma once
// DownloadList: the files the thread manager has finished downloading (and those it failed to),
// as GameMgr waits for them. Written from the thread manager's threads, read on the main thread;
// every access takes the list's lock. Shared by GameMgr and the callback it hands to the thread
// manager, so a notification arriving after GameMgr is gone finds the list still alive.
#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

#include "framework/core/EventData.h"

namespace M_Core {

class DownloadList {
public:
    // "UpdateDownload" adds its file to the finished ones, "UpdateDownloadFailed" to the failed
    // ones; "UpdateExtract", "UpdateProgress" and other names change nothing.
    void OnThreadCompleted(const EventData& data);

    bool IsDownOK(const std::string& file) const { return Contains(_downloadFiles, file); }
    bool IsDownFailed(const std::string& file) const { return Contains(_failedFiles, file); }
    // Forgets earlier reports of the file, before it is fetched again (a later run of the update).
    void Forget(const std::string& file);
    // Finished files, in arrival order.
    std::vector<std::string> Files() const;

private:
    bool Contains(const std::vector<std::string>& list, const std::string& file) const {
        std::lock_guard lock(_lock);
        return std::find(list.begin(), list.end(), file) != list.end();
    }

    mutable std::mutex _lock;
    std::vector<std::string> _downloadFiles;
    std::vector<std::string> _failedFiles;
};

}  // namespace M_Core
