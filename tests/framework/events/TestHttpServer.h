#pragma once
// A small HTTP/1.1 server on 127.0.0.1 for download tests: each path answers with a status and
// a body, sent in chunks with a pause between them so a transfer lasts long enough to watch.
// Destruction closes the listener and any open connection and waits for the server thread.
#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace evtest {

struct Route {
    int status = 200;
    std::string body;
    size_t chunk = 0;  // 0: the whole body at once
    std::chrono::milliseconds pause{0};
};

class TestHttpServer {
public:
    TestHttpServer();
    ~TestHttpServer();
    void Add(const std::string& path, Route route);
    std::string Url(const std::string& path) const;

private:
    void Serve();
    void Answer(int client);

    int _listener = -1;
    int _port = 0;
    std::atomic<bool> _stop{false};
    std::atomic<int> _client{-1};
    std::mutex _mutex;
    std::map<std::string, Route> _routes;
    std::thread _thread;
};

}  // namespace evtest
