#include "framework/update/CoreWWWMgr.h"

#include "framework/core/Log.h"
#include "framework/update/LoggableUrl.h"

namespace M_Core {

void CoreWWWMgr::Load(const std::string& path, OnComplete onComplate, OnError onError, OnProgress onProgress,
                      int32_t maxTimes) {
    _loading = false;
    _times = 0;
    _maxTimes = maxTimes;
    _path = path;
    _onComplete = std::move(onComplate);
    _onError = std::move(onError);
    _onProgress = std::move(onProgress);
    __StartAttempt();
}

void CoreWWWMgr::ClearWWW() {
    if (!_www) return;
    // Cleared first: the attempt waiting on it sees it is no longer current and ends quietly.
    auto www = std::move(_www);
    _www.reset();
    www->Dispose();
}

void CoreWWWMgr::Dispose() {
    _path.clear();
    _onComplete = nullptr;
    _onProgress = nullptr;
    _onError = nullptr;
    ClearWWW();
    _loading = false;
}

void CoreWWWMgr::__StartAttempt() {
    ClearWWW();
    _loading = true;
    ++_times;
    _www = tw::UrlTransfer::Start(_path);
    StartRoutine(__Attempt(_www));
}

tw::Routine CoreWWWMgr::__Attempt(std::shared_ptr<tw::UrlTransfer> mTransfer) {
    co_await tw::WaitFor(mTransfer);
    // Released by Dispose or by a later job: nothing of this attempt is reported.
    if (_www != mTransfer) co_return;
    _loading = false;
    if (mTransfer->Error().empty()) {
        _path.clear();
        // Taken before the call, so the callback may start the next job at once.
        std::string text = mTransfer->Text();
        auto span = mTransfer->Bytes();
        std::vector<uint8_t> bytes(span.begin(), span.end());
        OnComplete complete = _onComplete;
        if (complete) complete(text, bytes);
    } else if (_times >= _maxTimes) {
        _path.clear();
        Log::Error(LoggableUrl(mTransfer->Url()), LoggableReason(mTransfer->Error(), mTransfer->Url()));
        OnError error = _onError;
        if (error) error();
    }
    // Otherwise the next frame starts another attempt.
}

void CoreWWWMgr::OnUpdate() {
    if (_path.empty()) return;
    if (_loading) {
        if (_www && _onProgress) {
            OnProgress progress = _onProgress;
            progress(_www->Progress());
        }
    } else if (_times < _maxTimes) {
        __StartAttempt();
    }
}

}  // namespace M_Core
