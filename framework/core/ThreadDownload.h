#pragma once
// ThreadDownload: one HTTP(S) file download on a thread of its own (libcurl), for the thread
// manager. It reports every change of the received byte count and, once, the end: success only
// when the whole body has been written and closed. The body is written beside the target
// ("<target>.part") and replaces it only then: a failed or cancelled download removes the partly
// written file and leaves an existing target as it was. Destruction cancels the transfer and waits for its thread, so no report
// arrives after the object is gone.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>

namespace M_Core {

class ThreadDownload {
public:
    // received bytes, total bytes (0 when the server did not say), seconds since the start
    using Progress = std::function<void(int64_t received, int64_t total, double seconds)>;
    // ok, error text (empty on success)
    using Finished = std::function<void(bool ok, const std::string& error)>;

    ThreadDownload(std::string url, std::string target, Progress progress, Finished finished);
    ~ThreadDownload();
    ThreadDownload(const ThreadDownload&) = delete;
    ThreadDownload& operator=(const ThreadDownload&) = delete;

    const std::string& Target() const { return _target; }
    // Seconds since the transfer started.
    double Elapsed() const;
    bool Done() const { return _done; }
    void Cancel() { _cancelled = true; }

private:
    void Run();
    static size_t OnWrite(char* data, size_t size, size_t count, void* self);
    static int OnProgress(void* self, int64_t total, int64_t now, int64_t, int64_t);

    std::string _url;
    std::string _target;
    Progress _progress;
    Finished _finished;
    std::chrono::steady_clock::time_point _start;
    int64_t _reported = -1;
    std::FILE* _file = nullptr;
    bool _writeFailed = false;
    std::atomic<bool> _cancelled{false};
    std::atomic<bool> _done{false};
    std::thread _thread;
};

}  // namespace M_Core
