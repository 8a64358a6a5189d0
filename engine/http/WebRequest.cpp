/*
 * Carries one request from Send to completion, with the transfer itself done inside Poll. Send
 * decides by the URL: a remote request gets its libcurl handles set up at once, a local one is
 * read whole at the first poll. Each poll of a remote request lets libcurl move what is ready, and
 * libcurl calls back into OnHeader, OnBody and OnProgressUpdate to fill the response fields.
 * Finish and Fail both set the outcome first and then call Complete, after which Poll just returns
 * true.
 */
#include "engine/http/WebRequest.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/http/CurlLibrary.h"
#include "engine/platform/PackageReader.h"
#include "engine/platform/PackageUrl.h"

namespace tw {

namespace {

// libcurl's table; only called once a handle exists, so after LoadCurl succeeded.
const CurlLibrary& Curl() {
    return **LoadCurl();
}

CURL* Easy(void* p) {
    return static_cast<CURL*>(p);
}
CURLM* Multi(void* p) {
    return static_cast<CURLM*>(p);
}

std::string Trim(std::string s) {
    while (!s.empty() && (s.back() == '\r' || s.back() == '\n' || s.back() == ' ')) s.pop_back();
    size_t start = s.find_first_not_of(' ');
    return start == std::string::npos ? "" : s.substr(start);
}

// Polls a sent request once per frame until it is done or dropped.
void PollEachFrame(const std::shared_ptr<WebRequest>& request) {
    Runtime* runtime = Runtime::Current();
    if (!runtime) return;
    // The step needs its own id to remove itself, but the id is known only once AddLateStep
    // returns, so both sides share this int.
    auto id = std::make_shared<int>(0);
    // A weak pointer leaves ownership with the caller: when the last reference goes, the
    // destructor ends the transfer, and the next step finds nothing and removes itself.
    std::weak_ptr<WebRequest> weak = request;
    *id = runtime->AddLateStep([weak, id, runtime] {
        auto r = weak.lock();
        if (!r || r->Poll()) runtime->RemoveLateStep(*id);
    });
}

}  // namespace

WebRequest::WebRequest(std::string method, std::string url)
    : _method(std::move(method)), _url(std::move(url)) {}

WebRequest::~WebRequest() {
    // libcurl wants the easy handle out of the multi handle before either is cleaned up, and the
    // header list alive as long as the transfer uses it, so the list goes last. After Dispose both
    // handles are null and only the list remains to be freed.
    if (_multi && _easy) Curl().multi_remove_handle(Multi(_multi), Easy(_easy));
    if (_easy) Curl().easy_cleanup(Easy(_easy));
    if (_multi) Curl().multi_cleanup(Multi(_multi));
    if (_headerList) Curl().slist_free_all(static_cast<curl_slist*>(_headerList));
}

std::shared_ptr<WebRequest> WebRequest::Get(std::string url) {
    return std::shared_ptr<WebRequest>(new WebRequest("GET", std::move(url)));
}

std::shared_ptr<WebRequest> WebRequest::Post(std::string url, std::string body, std::string contentType) {
    std::shared_ptr<WebRequest> r(new WebRequest("POST", std::move(url)));
    r->_requestBody = std::move(body);
    r->SetHeader("Content-Type", contentType);
    return r;
}

std::shared_ptr<WebRequest> WebRequest::PostForm(
    std::string url, const std::vector<std::pair<std::string, std::string>>& fields) {
    std::string body;
    for (auto& [k, v] : fields) body += (body.empty() ? "" : "&") + Escape(k) + "=" + Escape(v);
    return Post(std::move(url), std::move(body), "application/x-www-form-urlencoded");
}

std::shared_ptr<WebRequest> WebRequest::Put(std::string url, std::string body) {
    std::shared_ptr<WebRequest> r(new WebRequest("PUT", std::move(url)));
    r->_requestBody = std::move(body);
    // The empty value suppresses the form content type that libcurl adds by itself to a body given
    // through CURLOPT_POSTFIELDS.
    r->SetHeader("Content-Type", "");
    return r;
}

std::string WebRequest::Escape(const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // Works on bytes, so a two-byte UTF-8 character C3 A9 becomes "%C3%A9", and a space becomes
    // "%20", not "+". The bytes must be unsigned: a negative value would index outside hex.
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

void WebRequest::SetHeader(const std::string& name, const std::string& value) {
    if (_sent) return;
    std::string lower = name;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    // Names compare without case, so setting "content-type" after "Content-Type" replaces the
    // earlier entry.
    std::erase_if(_headers, [&](const std::string& h) {
        std::string key = h.substr(0, h.find(':'));
        std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return std::tolower(c); });
        return key == lower;
    });
    // "Name:" with nothing after it tells libcurl to send no such header at all.
    _headers.push_back(name + ":" + (value.empty() ? "" : " " + value));
}

void WebRequest::Send() {
    if (_sent) return;
    _sent = true;
    _local = !IsRemoteUrl(_url);
    if (!_local) StartRemote();
    // StartRemote may already have failed, in which case the listeners have run before Send
    // returns and no polling is needed. shared_from_this relies on a shared_ptr owner, which the
    // factories provide.
    if (!IsDone()) PollEachFrame(shared_from_this());
}

void WebRequest::StartRemote() {
    auto loaded = LoadCurl();
    if (!loaded) {
        Fail("the HTTP client can't be started: " + loaded.Message());
        return;
    }
    const CurlLibrary& curl = **loaded;
    CURL* easy = curl.easy_init();
    CURLM* multi = curl.multi_init();
    // Stored before the check, so that if only one handle could be made the destructor still frees
    // it.
    _easy = easy;
    _multi = multi;
    if (!easy || !multi) {
        Fail("the HTTP client can't be started");
        return;
    }
    curl.easy_setopt(easy, CURLOPT_URL, _url.c_str());
    // Local URLs never reach libcurl, and redirects may not lead to other schemes.
    curl.easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl.easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    // Keeps libcurl from using signals for time-outs, which don't mix with several threads.
    curl.easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl.easy_setopt(easy, CURLOPT_WRITEFUNCTION, &WebRequest::OnBody);
    curl.easy_setopt(easy, CURLOPT_WRITEDATA, this);
    curl.easy_setopt(easy, CURLOPT_HEADERFUNCTION, &WebRequest::OnHeader);
    curl.easy_setopt(easy, CURLOPT_HEADERDATA, this);
    curl.easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    curl.easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &WebRequest::OnProgressUpdate);
    curl.easy_setopt(easy, CURLOPT_XFERINFODATA, this);
    if (_timeout > 0) curl.easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(_timeout * 1000));
    if (_method != "GET") {
        curl.easy_setopt(easy, CURLOPT_CUSTOMREQUEST, _method.c_str());
        // libcurl keeps only a pointer to these bytes, so _requestBody must stay unchanged until
        // the transfer ends. This option also selects POST; the custom request above puts the real
        // verb, such as PUT, on the request line.
        curl.easy_setopt(easy, CURLOPT_POSTFIELDS, _requestBody.data());
        curl.easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(_requestBody.size()));
        _headers.push_back("Expect:");  // no 100-continue round trip for larger bodies
    }
    curl_slist* list = nullptr;
    for (auto& h : _headers) list = curl.slist_append(list, h.c_str());
    _headerList = list;
    if (list) curl.easy_setopt(easy, CURLOPT_HTTPHEADER, list);
    curl.multi_add_handle(multi, easy);
}

void WebRequest::StartLocal() {
    PackageData data = PackageReader::Read(_url);
    if (!data) {
        Fail(data.error);
        return;
    }
    _responseCode = 200;
    _body = data.Text();
    _dlTotal = _dlNow = static_cast<int64_t>(_body.size());
    Finish();
}

bool WebRequest::Poll() {
    if (IsDone()) return true;
    if (!_sent) return false;
    if (_local) {
        // Ends in Finish or Fail, so a local request is done after this one call, which reads the
        // data in full before returning.
        StartLocal();
        return true;
    }
    int running = 0;
    Curl().multi_perform(Multi(_multi), &running);
    int left = 0;
    while (CURLMsg* msg = Curl().multi_info_read(Multi(_multi), &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        CURLcode code = msg->data.result;
        Curl().easy_getinfo(Easy(_easy), CURLINFO_RESPONSE_CODE, &_responseCode);
        if (code != CURLE_OK) {
            // A status may have arrived before the transport failed; clearing it keeps
            // IsHttpError() false for such a failure.
            _responseCode = 0;
            Fail(std::string(Curl().easy_strerror(code)) + " (" + _url + ")");
            return true;
        }
        Finish();
        return true;
    }
    float p = DownloadProgress();
    // Only a rise is reported. When the total size is unknown the value stays 0, and listeners
    // hear nothing until the final 1.0.
    if (p > Progress()) {
        SetProgress(p);
        for (auto& l : _progressListeners) l(p);
    }
    return false;
}

void WebRequest::Finish() {
    if (_responseCode >= 400) {
        std::string reason = _statusLine;
        auto space = reason.find(' ');  // "HTTP/1.1 404 Not Found" -> "404 Not Found"
        // A status line without a reason phrase, "HTTP/2 404", leaves "404" and so gives "HTTP
        // 404"; without any space the numeric code is used.
        reason = space == std::string::npos ? std::to_string(_responseCode) : reason.substr(space + 1);
        _error = "HTTP " + (reason.empty() ? std::to_string(_responseCode) : reason);
    }
    for (auto& l : _progressListeners) l(1.0f);
    Complete();
}

void WebRequest::Fail(std::string error) {
    _error = std::move(error);
    _networkError = true;
    for (auto& l : _progressListeners) l(1.0f);
    Complete();
}

void WebRequest::Dispose() {
    if (IsDone()) return;
    if (_multi && _easy) Curl().multi_remove_handle(Multi(_multi), Easy(_easy));
    if (_easy) Curl().easy_cleanup(Easy(_easy));
    if (_multi) Curl().multi_cleanup(Multi(_multi));
    // Nulled so the destructor doesn't free them again. Setting _sent makes a Send after Dispose
    // do nothing, and Fail also marks the abort as a network error.
    _easy = _multi = nullptr;
    _sent = true;
    _local = false;
    Fail("aborted");
}

float WebRequest::DownloadProgress() const {
    if (IsDone()) return 1.0f;
    if (_dlTotal <= 0) return 0.0f;
    // Held below 1 so that 1.0 means finished: 500 of 1000 bytes give 0.5, all 1000 give 0.999
    // until the request completes.
    return std::min(0.999f, static_cast<float>(static_cast<double>(_dlNow) / static_cast<double>(_dlTotal)));
}

float WebRequest::UploadProgress() const {
    if (IsDone()) return 1.0f;
    if (_ulTotal <= 0) return 0.0f;
    return std::min(0.999f, static_cast<float>(static_cast<double>(_ulNow) / static_cast<double>(_ulTotal)));
}

// Called once per received chunk, so the body is appended; returning any count other than the one
// given would make libcurl abort the transfer.
size_t WebRequest::OnBody(char* data, size_t size, size_t count, void* self) {
    static_cast<WebRequest*>(self)->_body.append(data, size * count);
    return size * count;
}

size_t WebRequest::OnHeader(char* data, size_t size, size_t count, void* self) {
    auto* r = static_cast<WebRequest*>(self);
    std::string line(data, size * count);
    if (line.rfind("HTTP/", 0) == 0) {
        // A new status line (after a 100 Continue or a redirect) starts a new header block.
        r->_statusLine = Trim(line);
        r->_responseHeaders.clear();
    } else if (auto colon = line.find(':'); colon != std::string::npos) {
        // Splits at the first colon only, so a value such as "12:30:00" stays whole.
        // "Content-Type: text/html" is stored as "content-type" with "text/html", and a repeated
        // name keeps its last value.
        std::string name = line.substr(0, colon);
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char c) { return std::tolower(c); });
        r->_responseHeaders[name] = Trim(line.substr(colon + 1));
    }
    return size * count;
}

int WebRequest::OnProgressUpdate(void* self, int64_t dlTotal, int64_t dlNow, int64_t ulTotal, int64_t ulNow) {
    auto* r = static_cast<WebRequest*>(self);
    r->_dlTotal = dlTotal;
    r->_dlNow = dlNow;
    r->_ulTotal = ulTotal;
    r->_ulNow = ulNow;
    // Anything but 0 would abort the transfer.
    return 0;
}

}  // namespace tw
