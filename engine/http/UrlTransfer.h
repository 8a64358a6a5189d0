#pragma once
// UrlTransfer: the simple URL fetch: a GET of an http(s) URL or a read of a local one
// (file://, jar:file://P!/entry, plain path), with progress, the response as text and bytes,
// and an error text (empty on success; an HTTP status of 400 and up is an error).
//
//   auto t = tw::UrlTransfer::Start(url);   // polled once per frame by the running runtime
//   co_await tw::WaitFor(t);
//   if (t->Error().empty()) Use(t->Text());
#include <memory>
#include <span>
#include <string>

#include "engine/core/AsyncOperation.h"
#include "engine/http/WebRequest.h"

namespace tw {

class UrlTransfer : public AsyncOperation {
public:
    static std::shared_ptr<UrlTransfer> Start(const std::string& url);

    const std::string& Url() const { return _request->Url(); }
    const std::string& Text() const { return _request->Text(); }
    std::span<const uint8_t> Bytes() const { return _request->Bytes(); }
    const std::string& Error() const { return _request->Error(); }
    long ResponseCode() const { return _request->ResponseCode(); }
    // Advances without a runtime; true once done.
    bool Poll() { return _request->Poll(); }
    // Stops it; it completes with the error "aborted".
    void Dispose() { _request->Dispose(); }

private:
    UrlTransfer() = default;
    std::shared_ptr<WebRequest> _request;
};

}  // namespace tw
