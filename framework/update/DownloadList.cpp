/*
 * Sorts thread notifications by event name into finished and failed files, which the waiting side
 * polls and clears with Forget before it asks for a file again.
 */
#include "framework/update/DownloadList.h"

#include "framework/core/Message.h"
#include "framework/core/ThreadEvent.h"

namespace M_Core {

void DownloadList::OnThreadCompleted(const EventData& data) {
    if (data.EvtName == MessageName::UPDATE_DOWNLOAD) {
        std::string file = ThreadParamText(data.EvtParam);
        if (file.empty()) return;  // the extraction notice names no file
        std::lock_guard lock(_lock);
        _downloadFiles.push_back(std::move(file));
    } else if (data.EvtName == MessageName::UPDATE_DOWNLOAD_FAILED) {
        std::string file = ThreadParamText(data.EvtParam);
        std::lock_guard lock(_lock);
        _failedFiles.push_back(std::move(file));
    }
}

void DownloadList::Forget(const std::string& file) {
    std::lock_guard lock(_lock);
    // Removes every equal entry, as repeated reports of one file are appended without a duplicate
    // check.
    std::erase(_downloadFiles, file);
    std::erase(_failedFiles, file);
}

std::vector<std::string> DownloadList::Files() const {
    std::lock_guard lock(_lock);
    // The copy is made under the lock, so the caller can iterate it freely.
    return _downloadFiles;
}

}  // namespace M_Core
