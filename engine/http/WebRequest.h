#pragma once
// WebRequest: one HTTP request (GET, POST, PUT) on libcurl's multi interface, advanced without
// blocking once per frame (a late step of the running runtime) or by explicit Poll() calls.
// Local URLs (file://, jar:file://P!/entry, plain paths) are read through the package reader
// at the first poll and answer 200. Only http and https reach libcurl.
//
//   auto req = tw::WebRequest::Get("https://example.com/list.json");
//   req->SetTimeout(40);
//   req->Send();
//   co_await tw::WaitFor(req);
//   if (req->Error().empty() && req->ResponseCode() == 200) Use(req->Text());
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/AsyncOperation.h"

namespace tw {

class WebRequest : public AsyncOperation, public std::enable_shared_from_this<WebRequest> {
public:
    static std::shared_ptr<WebRequest> Get(std::string url);
    // contentType empty: no Content-Type header.
    static std::shared_ptr<WebRequest> Post(std::string url, std::string body, std::string contentType = {});
    // application/x-www-form-urlencoded fields, in the order given.
    static std::shared_ptr<WebRequest> PostForm(
        std::string url, const std::vector<std::pair<std::string, std::string>>& fields);
    static std::shared_ptr<WebRequest> Put(std::string url, std::string body);
    ~WebRequest() override;

    // Before Send.
    void SetHeader(const std::string& name, const std::string& value);
    // Seconds for the whole request; 0 (the default) waits without limit.
    void SetTimeout(double seconds) { _timeout = seconds; }

    // Starts the request; later calls do nothing. With a running runtime it is polled once per
    // frame; without one the caller polls.
    void Send();
    // Advances the transfer without blocking; true once it is done.
    bool Poll();
    // Stops the transfer; the request completes with the error "aborted".
    void Dispose();

    const std::string& Url() const { return _url; }
    const std::string& Method() const { return _method; }
    // 0 until a response arrived (and for transport failures).
    long ResponseCode() const { return _responseCode; }
    const std::string& Text() const { return _body; }
    std::span<const uint8_t> Bytes() const {
        return {reinterpret_cast<const uint8_t*>(_body.data()), _body.size()};
    }
    // Response headers by lower-case name.
    const std::map<std::string, std::string>& ResponseHeaders() const { return _responseHeaders; }
    // Empty on success. A transport failure (no connection, time-out, unreadable local file)
    // or an HTTP error status (400 and up, "HTTP 404 Not Found").
    const std::string& Error() const { return _error; }
    bool IsNetworkError() const { return _networkError; }
    bool IsHttpError() const { return _responseCode >= 400; }
    float DownloadProgress() const;
    float UploadProgress() const;
    uint64_t DownloadedBytes() const { return _body.size(); }
    // Called on the polling thread whenever the download progress (Progress()) moves.
    void OnProgress(std::function<void(float)> listener) {
        _progressListeners.push_back(std::move(listener));
    }

    // Percent-encodes text for URLs and form bodies (RFC 3986 unreserved characters kept).
    static std::string Escape(const std::string& text);

private:
    WebRequest(std::string method, std::string url);
    void StartLocal();
    void StartRemote();
    void Finish();
    void Fail(std::string error);
    static size_t OnBody(char* data, size_t size, size_t count, void* self);
    static size_t OnHeader(char* data, size_t size, size_t count, void* self);
    static int OnProgressUpdate(void* self, int64_t dlTotal, int64_t dlNow, int64_t ulTotal, int64_t ulNow);

    std::string _method;
    std::string _url;
    std::string _requestBody;
    std::vector<std::string> _headers;
    double _timeout = 0;
    bool _sent = false;
    bool _local = false;

    void* _easy = nullptr;   // CURL*
    void* _multi = nullptr;  // CURLM*
    void* _headerList = nullptr;

    long _responseCode = 0;
    std::string _body;
    std::string _statusLine;
    std::map<std::string, std::string> _responseHeaders;
    std::string _error;
    bool _networkError = false;
    int64_t _dlTotal = 0, _dlNow = 0, _ulTotal = 0, _ulNow = 0;
    std::vector<std::function<void(float)>> _progressListeners;
};

}  // namespace tw
