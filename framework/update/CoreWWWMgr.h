#pragma once
// CoreWWWMgr: fetches one URL at a time (a remote address or a file inside the package) and hands
// the result over as text and bytes, with a fixed number of attempts (one per frame, no delay), a
// progress callback while an attempt is in flight and an error callback once every attempt has
// failed. A new Load replaces the job in flight; Dispose abandons it without any callback.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/core/TypeName.h"
#include "engine/http/UrlTransfer.h"
#include "framework/core/BaseManager.h"

namespace M_Core {

class CoreWWWMgr : public M_Core::BaseManager {
public:
    TW_TYPE_NAME("M_Core.CoreWWWMgr")

    using OnComplete = std::function<void(const std::string& text, const std::vector<uint8_t>& bytes)>;
    using OnProgress = std::function<void(float progress)>;
    using OnError = std::function<void()>;

    // maxTimes is the total number of attempts; the first is always made, at once.
    void Load(const std::string& path, OnComplete onComplate, OnError onError, OnProgress onProgress,
              int32_t maxTimes);
    void LoadAB(const std::string& path, OnComplete onComplate, OnError onError, OnProgress onProgress,
                int32_t maxTimes) {
        Load(path, std::move(onComplate), std::move(onError), std::move(onProgress), maxTimes);
    }
    // Releases the current or last transfer.
    virtual void ClearWWW();
    // Ends the job without any callback.
    void Dispose();

    // The current job's URL (empty when idle) and attempt count.
    const std::string& path() const { return _path; }
    int32_t times() const { return _times; }
    bool loading() const { return _loading; }

protected:
    void OnUpdate() override;

private:
    void __StartAttempt();
    tw::Routine __Attempt(std::shared_ptr<tw::UrlTransfer> mTransfer);

    std::string _path;
    bool _loading = false;
    int32_t _times = 0;
    int32_t _maxTimes = 0;
    std::shared_ptr<tw::UrlTransfer> _www;
    OnComplete _onComplete;
    OnProgress _onProgress;
    OnError _onError;
};

}  // namespace M_Core
