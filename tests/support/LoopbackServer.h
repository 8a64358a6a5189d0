/*
 * Opens a listening socket in the constructor, then accepts, reads, records and answers requests
 * on a background thread until the destructor stops it. Each complete request is stored under the
 * mutex before the handler runs, so a test that has its answer already finds the request in Last()
 * and Paths(). The handler runs on the server thread with the mutex released: it may call those
 * getters itself, but state it shares with the test needs its own locking.
 */
#pragma once
// A tiny HTTP/1.1 server on 127.0.0.1 (a free port) for the tests that make web requests: one
// thread, one connection at a time, "Connection: close" answers. The handler chooses each reply
// (a body, any status, a slow body in pieces, or no answer at all); Paths() lists every request
// path seen, in arrival order, query included.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace twtest {

struct HttpRequestSeen {
    std::string method;
    std::string path;
    // A header sent twice keeps the last value.
    std::map<std::string, std::string> headers;  // lower-case names
    std::string body;
};

struct HttpReply {
    int status = 200;
    std::string reason = "OK";
    std::string body;
    // A 10-byte body with chunk 4 goes out as 4, 4 and 2 bytes, while Content-Length still says
    // 10.
    size_t chunk = 0;     // > 0: the body is sent in pieces of this size...
    int pauseMs = 0;      // ...with this pause between them
    bool silent = false;  // read the request and never answer
};

class LoopbackServer {
public:
    using Handler = std::function<HttpReply(const HttpRequestSeen&)>;

    explicit LoopbackServer(Handler handler) : _handler(std::move(handler)) {
        _listen = ::socket(AF_INET, SOCK_STREAM, 0);
        int yes = 1;
        ::setsockopt(_listen, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system pick a free port; getsockname below reads back which one it was.
        addr.sin_port = 0;
        ::bind(_listen, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::listen(_listen, 8);
        socklen_t len = sizeof addr;
        ::getsockname(_listen, reinterpret_cast<sockaddr*>(&addr), &len);
        _port = ntohs(addr.sin_port);
        // Started last, when the socket listens and every member is constructed, since Loop uses
        // them at once.
        _thread = std::thread([this] { Loop(); });
    }
    // Joins before closing, so the thread never polls a closed descriptor. A handler call or pause
    // in progress delays the join.
    ~LoopbackServer() {
        _stop = true;
        _thread.join();
        ::close(_listen);
    }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(_port) + path;
    }
    HttpRequestSeen Last() {
        std::lock_guard lock(_mutex);
        return _last;
    }
    std::vector<std::string> Paths() {
        std::lock_guard lock(_mutex);
        return _paths;
    }

private:
    // Polls in 20 ms slices so that a stop is noticed soon. True can also mean a hang-up or socket
    // error, which the following recv reports; false means the server is stopping.
    bool Wait(int fd) {
        while (!_stop) {
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, 20) > 0) return true;
        }
        return false;
    }
    void Loop() {
        while (Wait(_listen)) {
            int c = ::accept(_listen, nullptr, nullptr);
            if (c < 0) continue;
            Serve(c);
            ::close(c);
        }
    }
    // Returns early on several paths without closing c: Loop closes it after every call.
    void Serve(int c) {
        std::string in;
        char buf[4096];
        size_t headerEnd = std::string::npos;
        // The blank line may be split across reads, so the whole text so far is searched each
        // time.
        while (headerEnd == std::string::npos && Wait(c)) {
            ssize_t n = ::recv(c, buf, sizeof buf, 0);
            if (n <= 0) return;
            in.append(buf, static_cast<size_t>(n));
            headerEnd = in.find("\r\n\r\n");
        }
        if (headerEnd == std::string::npos) return;
        HttpRequestSeen req;
        std::string head = in.substr(0, headerEnd);
        size_t lineEnd = head.find("\r\n");
        std::string first = head.substr(0, lineEnd);
        req.method = first.substr(0, first.find(' '));
        // The text between the first and last space: "GET /a?b=1 HTTP/1.1" has them at 3 and 10,
        // giving the 6 characters "/a?b=1".
        req.path = first.substr(first.find(' ') + 1, first.rfind(' ') - first.find(' ') - 1);
        // Without header lines lineEnd is npos and at wraps round to 1; the npos test keeps the
        // loop from running.
        for (size_t at = lineEnd + 2; lineEnd != std::string::npos && at < head.size();) {
            size_t end = head.find("\r\n", at);
            std::string line = head.substr(at, end == std::string::npos ? std::string::npos : end - at);
            auto colon = line.find(':');
            if (colon != std::string::npos) {
                std::string name = line.substr(0, colon);
                for (auto& ch : name) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
                size_t v = line.find_first_not_of(' ', colon + 1);
                req.headers[name] = v == std::string::npos ? "" : line.substr(v);
            }
            if (end == std::string::npos) break;
            at = end + 2;
        }
        size_t want = req.headers.count("content-length") ? std::stoul(req.headers["content-length"]) : 0;
        // The reads above may have taken in the start of the body, so only the rest is awaited.
        req.body = in.substr(headerEnd + 4);
        while (req.body.size() < want && Wait(c)) {
            ssize_t n = ::recv(c, buf, sizeof buf, 0);
            if (n <= 0) break;
            req.body.append(buf, static_cast<size_t>(n));
        }
        {
            std::lock_guard lock(_mutex);
            _last = req;
            _paths.push_back(req.path);
        }
        HttpReply reply = _handler(req);
        if (reply.silent) {
            // Holds the connection open, discarding input, until the client closes it or the
            // server stops.
            while (!_stop && Wait(c)) {
                if (::recv(c, buf, sizeof buf, 0) <= 0) return;
            }
            return;
        }
        std::string out = "HTTP/1.1 " + std::to_string(reply.status) + " " + reply.reason + "\r\n";
        // HTTP allows no Content-Length on a 204 answer.
        if (reply.status != 204) out += "Content-Length: " + std::to_string(reply.body.size()) + "\r\n";
        out += "Connection: close\r\n\r\n";
        Send(c, out);
        // An empty body makes the step 0, but then the loop never runs.
        size_t step = reply.chunk ? reply.chunk : reply.body.size();
        for (size_t at = 0; at < reply.body.size() && !_stop; at += step) {
            Send(c, reply.body.substr(at, step));
            if (reply.pauseMs) std::this_thread::sleep_for(std::chrono::milliseconds(reply.pauseMs));
        }
    }
    static void Send(int c, const std::string& data) {
        for (size_t at = 0; at < data.size();) {
            // send may take only part of the data. MSG_NOSIGNAL turns a client's hang-up into an
            // error return, where SIGPIPE would end the test process.
            ssize_t n = ::send(c, data.data() + at, data.size() - at, MSG_NOSIGNAL);
            if (n <= 0) return;
            at += static_cast<size_t>(n);
        }
    }

    Handler _handler;
    int _listen = -1;
    int _port = 0;
    std::atomic<bool> _stop{false};
    std::thread _thread;
    // Guards _last and _paths, written by the server thread and read by the tests.
    std::mutex _mutex;
    HttpRequestSeen _last;
    std::vector<std::string> _paths;
};

}  // namespace twtest
