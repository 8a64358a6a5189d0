#pragma once
// AsyncOperation: progress and completion of work that finishes over frames (bundle reads,
// scene loads, URL transfers, web requests). Completion callbacks run on the main thread.
#include <functional>
#include <memory>
#include <vector>

namespace tw {

class AsyncOperation {
public:
    virtual ~AsyncOperation() = default;

    bool IsDone() const { return _done; }
    float Progress() const { return _progress; }
    // Runs at once when the operation is already done.
    void OnCompleted(std::function<void()> callback) {
        if (_done) {
            callback();
        } else {
            _callbacks.push_back(std::move(callback));
        }
    }

    void SetProgress(float progress) { _progress = progress; }
    void Complete() {
        if (_done) return;
        _done = true;
        _progress = 1.0f;
        auto callbacks = std::move(_callbacks);
        for (auto& c : callbacks) c();
    }

private:
    bool _done = false;
    float _progress = 0.0f;
    std::vector<std::function<void()>> _callbacks;
};

using AsyncOperationPtr = std::shared_ptr<AsyncOperation>;

}  // namespace tw
