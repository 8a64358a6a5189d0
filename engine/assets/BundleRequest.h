#pragma once
// A bundle read in flight (AssetBundle::LoadFromFileAsync). Progress is the share of the file's
// bytes read so far; once done, Bundle() is the opened bundle, or null with Error() set.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/AsyncOperation.h"

namespace tw {

class AssetBundle;

class BundleRequest : public AsyncOperation {
public:
    explicit BundleRequest(std::string url);
    ~BundleRequest() override;

    const std::string& Url() const { return _url; }
    // The bundle while the request holds it; null before completion or on failure.
    AssetBundle* Bundle() const { return _bundle.get(); }
    // Hands the bundle over; the request keeps nothing.
    std::unique_ptr<AssetBundle> TakeBundle();
    const std::string& Error() const { return _error; }
    uint64_t BytesRead() const { return _bytesRead; }
    uint64_t BytesTotal() const { return _bytesTotal; }

    // Called on the main thread whenever the progress moves.
    void OnProgress(std::function<void(float)> listener) { _listeners.push_back(std::move(listener)); }

    // Main thread: byte counts from the reader, and the end of the read.
    void ReportBytes(uint64_t done, uint64_t total);
    void Finish(std::unique_ptr<AssetBundle> bundle, std::string error);

private:
    std::string _url;
    std::unique_ptr<AssetBundle> _bundle;
    std::string _error;
    uint64_t _bytesRead = 0;
    uint64_t _bytesTotal = 0;
    std::vector<std::function<void(float)>> _listeners;
};

}  // namespace tw
