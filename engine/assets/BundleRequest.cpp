/*
 * Carries a bundle load's progress and result: ReportBytes passes progress to the listeners as
 * bytes arrive, and Finish stores the outcome and completes the operation.
 */
#include "engine/assets/BundleRequest.h"

#include "engine/assets/AssetBundle.h"

namespace tw {

BundleRequest::BundleRequest(std::string url) : _url(std::move(url)) {}
BundleRequest::~BundleRequest() = default;

std::unique_ptr<AssetBundle> BundleRequest::TakeBundle() {
    return std::move(_bundle);
}

void BundleRequest::ReportBytes(uint64_t done, uint64_t total) {
    _bytesRead = done;
    _bytesTotal = total;
    float p = total > 0 ? static_cast<float>(static_cast<double>(done) / total) : 0.0f;
    // The last share is kept for opening the archive; completion reports 1.
    if (p > 0.999f) p = 0.999f;
    // Progress never goes back. With an unknown total p is 0, so just the byte counts change.
    if (p <= Progress()) return;
    SetProgress(p);
    for (auto& l : _listeners) l(p);
}

void BundleRequest::Finish(std::unique_ptr<AssetBundle> bundle, std::string error) {
    _bundle = std::move(bundle);
    _error = std::move(error);
    // The result is stored before this, so listeners can already read it. They get 1 on failure
    // too, ahead of Complete.
    auto listeners = std::move(_listeners);
    for (auto& l : listeners) l(1.0f);
    Complete();
}

}  // namespace tw
