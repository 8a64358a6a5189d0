#include "framework/core/ThreadDownload.h"

#include <filesystem>

#include "engine/http/CurlLibrary.h"

namespace M_Core {

ThreadDownload::ThreadDownload(std::string url, std::string target, Progress progress, Finished finished)
    : _url(std::move(url)),
      _target(std::move(target)),
      _progress(std::move(progress)),
      _finished(std::move(finished)),
      _start(std::chrono::steady_clock::now()) {
    _thread = std::thread([this] { Run(); });
}

ThreadDownload::~ThreadDownload() {
    _cancelled = true;
    if (_thread.joinable()) _thread.join();
}

double ThreadDownload::Elapsed() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - _start).count();
}

size_t ThreadDownload::OnWrite(char* data, size_t size, size_t count, void* self) {
    auto* d = static_cast<ThreadDownload*>(self);
    if (d->_cancelled) return 0;
    size_t bytes = size * count;
    if (std::fwrite(data, 1, bytes, d->_file) != bytes) {
        d->_writeFailed = true;
        return 0;
    }
    return bytes;
}

int ThreadDownload::OnProgress(void* self, int64_t total, int64_t now, int64_t, int64_t) {
    auto* d = static_cast<ThreadDownload*>(self);
    if (d->_cancelled) return 1;
    // libcurl also calls while nothing arrives; only a change of the count is a report.
    if (now > 0 && now != d->_reported) {
        d->_reported = now;
        if (d->_progress) d->_progress(now, total, d->Elapsed());
    }
    return 0;
}

void ThreadDownload::Run() {
    auto finish = [this](bool ok, const std::string& error) {
        _done = true;
        if (_finished && !_cancelled) _finished(ok, error);
    };
    // The body goes to a file beside the target, which takes its place only once the whole body is
    // in: a failed or cancelled download leaves an existing target as it was.
    // libcurl loads with the first transfer (LoadCurl is safe from any thread).
    auto loaded = tw::LoadCurl();
    if (!loaded) return finish(false, "can't start a transfer: " + loaded.Message());
    const tw::CurlLibrary& api = **loaded;
    const std::string partial = _target + ".part";
    _file = std::fopen(partial.c_str(), "wb");
    if (!_file) return finish(false, "can't write " + _target);

    CURL* curl = api.easy_init();
    if (!curl) {
        std::fclose(_file);
        std::error_code ec;
        std::filesystem::remove(partial, ec);
        return finish(false, "can't start a transfer");
    }
    char errorText[CURL_ERROR_SIZE] = {};
    api.easy_setopt(curl, CURLOPT_URL, _url.c_str());
    // Downloads come from web servers only: no local files or other schemes, also on redirect.
    api.easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    api.easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    api.easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    api.easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
    api.easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    api.easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 30L);
    api.easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
    api.easy_setopt(curl, CURLOPT_WRITEFUNCTION, &ThreadDownload::OnWrite);
    api.easy_setopt(curl, CURLOPT_WRITEDATA, this);
    api.easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    api.easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &ThreadDownload::OnProgress);
    api.easy_setopt(curl, CURLOPT_XFERINFODATA, this);

    CURLcode code = api.easy_perform(curl);
    curl_off_t received = 0, total = 0;
    api.easy_getinfo(curl, CURLINFO_SIZE_DOWNLOAD_T, &received);
    api.easy_getinfo(curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &total);
    api.easy_cleanup(curl);
    bool closed = std::fclose(_file) == 0;
    _file = nullptr;

    std::error_code renamed;
    if (code == CURLE_OK && !_writeFailed && closed && !_cancelled)
        std::filesystem::rename(partial, _target, renamed);
    if (code != CURLE_OK || _writeFailed || !closed || _cancelled || renamed) {
        std::error_code ec;
        std::filesystem::remove(partial, ec);
        if (renamed) return finish(false, "can't replace " + _target + ": " + renamed.message());
        std::string reason = _writeFailed || !closed ? "can't write " + _target
                             : errorText[0]          ? std::string(errorText)
                                                     : std::string(api.easy_strerror(code));
        return finish(false, reason);
    }
    // The last report always shows the whole body.
    if (received != _reported && _progress && !_cancelled)
        _progress(received, total > 0 ? total : received, Elapsed());
    finish(true, {});
}

}  // namespace M_Core
