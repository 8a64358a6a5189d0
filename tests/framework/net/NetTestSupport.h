#pragma once
// Shared pieces of the networking tests: log capture, an event recorder for the socket client's
// callback, and a scripted one-connection-at-a-time server on 127.0.0.1.
#include <asio/ip/tcp.hpp>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/Log.h"
#include "framework/net/Bytes.h"

namespace nettest {

using M_Core::Bytes;
using namespace std::chrono_literals;

// Every engine log line written while it lives (other threads' lines included).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    std::vector<std::string> Lines();
    int Count(const std::string& text);

private:
    std::mutex _mutex;
    std::vector<std::string> _lines;
    int _id;
};

struct Event {
    int code;
    std::optional<Bytes> bytes;
};

// Records the socket client's events from any thread.
class EventRecorder {
public:
    void Add(int code, std::optional<Bytes> bytes);
    // Waits until at least `count` events have arrived (bounded); returns whether they did.
    bool WaitFor(size_t count, std::chrono::milliseconds timeout = 3s);
    std::vector<Event> Events();
    std::vector<int> Codes();

private:
    std::mutex _mutex;
    std::condition_variable _changed;
    std::vector<Event> _events;
};

// Accepts connections on 127.0.0.1 (or the given address) one after another and runs the script
// for each, with the connection number (0, 1, ...). Scripts read with ReadExactly, which is
// bounded; destroying the server ends the wait for a connection and shuts the current one down,
// so a script blocked in a read returns at once.
class TestServer {
public:
    using Script = std::function<void(asio::ip::tcp::socket&, int)>;
    explicit TestServer(Script script, int connections = 1, const std::string& address = "127.0.0.1");
    ~TestServer();
    uint16_t Port() const { return _port; }
    // Waits until every script has returned (bounded).
    bool WaitDone(std::chrono::milliseconds timeout = 5s);

private:
    void Serve(int connections);
    asio::io_context _io;
    asio::ip::tcp::acceptor _acceptor;
    Script _script;
    uint16_t _port = 0;
    int _wake[2] = {-1, -1};
    std::mutex _mutex;  // guards _active and _done
    int _active = -1;   // the connection a script is serving
    std::condition_variable _changed;
    bool _done = false;
    std::thread _thread;
};

// A frame as the server sends it: length, protocol id, body.
Bytes Frame(uint16_t id, const Bytes& body);
// Reads exactly n bytes, or fewer when the peer closes or the timeout passes.
Bytes ReadExactly(asio::ip::tcp::socket& socket, size_t n, std::chrono::milliseconds timeout = 3s);
// A port on 127.0.0.1 where nothing listens.
uint16_t UnusedPort();

// Waits (bounded) until pred() holds, polling every few milliseconds.
bool WaitUntil(const std::function<bool()>& pred, std::chrono::milliseconds timeout = 3s);

}  // namespace nettest
