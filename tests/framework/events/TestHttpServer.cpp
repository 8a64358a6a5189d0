/*
 * Serves canned HTTP answers from one background thread, one connection at a time. The constructor
 * binds, listens and starts the thread; Serve polls and accepts, then Answer reads the request
 * headers, looks the path up and sends the route in chunks. Routes are shared with the test's
 * thread under _mutex, while the destructor signals the loop through the atomics _stop and
 * _client.
 */
#include "TestHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace evtest {

TestHttpServer::TestHttpServer() {
    _listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port; getsockname below reads back which one, for Url.
    addr.sin_port = 0;
    if (::bind(_listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::listen(_listener, 8) != 0)
        throw std::runtime_error("TestHttpServer: can't listen on 127.0.0.1");
    socklen_t len = sizeof addr;
    ::getsockname(_listener, reinterpret_cast<sockaddr*>(&addr), &len);
    _port = ntohs(addr.sin_port);
    _thread = std::thread([this] { Serve(); });
}

TestHttpServer::~TestHttpServer() {
    _stop = true;
    int client = _client.exchange(-1);
    // Wakes a recv blocked in Answer; Serve still closes the descriptor.
    if (client >= 0) ::shutdown(client, SHUT_RDWR);
    _thread.join();
    ::close(_listener);
}

void TestHttpServer::Add(const std::string& path, Route route) {
    std::lock_guard lock(_mutex);
    _routes[path] = std::move(route);
}

std::string TestHttpServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(_port) + path;
}

void TestHttpServer::Serve() {
    while (!_stop) {
        pollfd p{_listener, POLLIN, 0};
        // The 20 ms timeout bounds how long an idle loop takes to notice _stop.
        if (::poll(&p, 1, 20) <= 0) continue;
        int client = ::accept(_listener, nullptr, nullptr);
        if (client < 0) continue;
        _client = client;
        Answer(client);
        _client = -1;
        ::close(client);
    }
}

void TestHttpServer::Answer(int client) {
    std::string request;
    char buf[1024];
    while (request.find("\r\n\r\n") == std::string::npos) {
        ssize_t n = ::recv(client, buf, sizeof buf, 0);
        if (n <= 0) return;
        request.append(buf, static_cast<size_t>(n));
    }
    // For "GET /a HTTP/1.1" start is 4 and the next space is at 6, giving "/a".
    auto start = request.find(' ') + 1;
    std::string path = request.substr(start, request.find(' ', start) - start);
    Route route;
    {
        // The route is copied out so the lock isn't held through the paused sends.
        std::lock_guard lock(_mutex);
        auto it = _routes.find(path);
        route = it != _routes.end() ? it->second : Route{404, "not found"};
    }
    std::string head = "HTTP/1.1 " + std::to_string(route.status) +
                       " X\r\nContent-Length: " + std::to_string(route.body.size()) +
                       "\r\nConnection: close\r\n\r\n";
    // With MSG_NOSIGNAL a client that hung up yields an error here, not a SIGPIPE that would end
    // the test process.
    if (::send(client, head.data(), head.size(), MSG_NOSIGNAL) < 0) return;
    size_t chunk = route.chunk ? route.chunk : route.body.size();
    for (size_t at = 0; at < route.body.size() && !_stop; at += chunk) {
        // The last piece may be shorter: 10 bytes in chunks of 4 go out as 4, 4, 2.
        size_t n = std::min(chunk, route.body.size() - at);
        if (::send(client, route.body.data() + at, n, MSG_NOSIGNAL) < 0) return;
        if (route.pause.count()) std::this_thread::sleep_for(route.pause);
    }
}

}  // namespace evtest
