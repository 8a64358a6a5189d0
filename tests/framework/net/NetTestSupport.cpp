/*
 * Gives networking tests a real peer on a local socket and a place to collect what the client
 * reports. Scripts run on the server's own thread and reports may arrive on other threads, while
 * the test reads copies taken under a mutex, so what it holds no longer changes. The waits take a
 * timeout, so a missing event fails a test instead of hanging it. Whatever a script captures must
 * outlive the server, because the thread is joined in the server's destructor.
 */
#include "tests/framework/net/NetTestSupport.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace nettest {

LogCapture::LogCapture() {
    tw::EngineLog::SetMainThread();
    tw::EngineLog::DispatchPending();  // earlier tests' lines are not ours
    _id = tw::EngineLog::Subscribe([this](const tw::LogMessage& m) {
        std::lock_guard lock(_mutex);
        _lines.push_back(m.text);
    });
}

LogCapture::~LogCapture() {
    tw::EngineLog::Unsubscribe(_id);
}

std::vector<std::string> LogCapture::Lines() {
    // Dispatching comes before the lock: the subscriber takes the same mutex, which is not
    // recursive, so delivering lines while holding it would deadlock.
    tw::EngineLog::DispatchPending();
    std::lock_guard lock(_mutex);
    return _lines;
}

int LogCapture::Count(const std::string& text) {
    int n = 0;
    for (const auto& line : Lines())
        if (line.find(text) != std::string::npos) ++n;
    return n;
}

void EventRecorder::Add(int code, std::optional<Bytes> bytes) {
    {
        std::lock_guard lock(_mutex);
        _events.push_back(Event{code, std::move(bytes)});
    }
    _changed.notify_all();
}

bool EventRecorder::WaitFor(size_t count, std::chrono::milliseconds timeout) {
    std::unique_lock lock(_mutex);
    // Events recorded before the call count too, as the predicate is tested before the first
    // sleep.
    return _changed.wait_for(lock, timeout, [&] { return _events.size() >= count; });
}

std::vector<Event> EventRecorder::Events() {
    std::lock_guard lock(_mutex);
    return _events;
}

std::vector<int> EventRecorder::Codes() {
    std::vector<int> codes;
    for (const auto& e : Events()) codes.push_back(e.code);
    return codes;
}

TestServer::TestServer(Script script, int connections, const std::string& address)
    : _acceptor(_io), _script(std::move(script)) {
    asio::ip::tcp::endpoint endpoint(asio::ip::make_address(address), 0);
    _acceptor.open(endpoint.protocol());
    _acceptor.bind(endpoint);
    _acceptor.listen();
    _port = _acceptor.local_endpoint().port();
    if (::pipe(_wake) != 0) throw std::runtime_error("pipe failed");
    // The thread starts last because Serve uses the acceptor and the pipe. The socket already
    // listens, so a client can connect before the thread reaches accept.
    _thread = std::thread([this, connections] { Serve(connections); });
}

TestServer::~TestServer() {
    {
        std::lock_guard lock(_mutex);
        if (_active >= 0) ::shutdown(_active, SHUT_RDWR);
    }
    // The byte is never read, so the pipe stays readable and each later poll in Serve ends its
    // loop.
    char c = 1;
    (void)!::write(_wake[1], &c, 1);
    _thread.join();
    ::close(_wake[0]);
    ::close(_wake[1]);
}

void TestServer::Serve(int connections) {
    for (int i = 0; i < connections; ++i) {
        pollfd fds[2] = {{_acceptor.native_handle(), POLLIN, 0}, {_wake[0], POLLIN, 0}};
        if (::poll(fds, 2, 10000) <= 0 || (fds[1].revents & POLLIN)) break;
        std::error_code ec;
        asio::ip::tcp::socket socket(_io);
        _acceptor.accept(socket, ec);
        if (ec) break;
        {
            // A descriptor of our own: the script may close its socket at any time.
            std::lock_guard lock(_mutex);
            _active = ::dup(socket.native_handle());
        }
        _script(socket, i);
        // The lock keeps the destructor from shutting down a descriptor number that was just
        // closed. Both descriptors share one connection, so a script's close() does not end it
        // while this copy is open.
        std::lock_guard lock(_mutex);
        ::close(_active);
        _active = -1;
    }
    {
        std::lock_guard lock(_mutex);
        _done = true;
    }
    _changed.notify_all();
}

bool TestServer::WaitDone(std::chrono::milliseconds timeout) {
    std::unique_lock lock(_mutex);
    return _changed.wait_for(lock, timeout, [&] { return _done; });
}

Bytes Frame(uint16_t id, const Bytes& body) {
    // The length counts the body alone. Frame(104, {1, 2, 3}) gives 03 00 68 00 01 02 03.
    Bytes frame(4 + body.size());
    frame[0] = static_cast<uint8_t>(body.size());
    frame[1] = static_cast<uint8_t>(body.size() >> 8);
    frame[2] = static_cast<uint8_t>(id);
    frame[3] = static_cast<uint8_t>(id >> 8);
    std::copy(body.begin(), body.end(), frame.begin() + 4);
    return frame;
}

Bytes ReadExactly(asio::ip::tcp::socket& socket, size_t n, std::chrono::milliseconds timeout) {
    Bytes out(n);
    size_t got = 0;
    auto end = std::chrono::steady_clock::now() + timeout;
    while (got < n) {
        // The time left is worked out again for each read, so a peer that sends byte by byte
        // cannot stretch the timeout.
        auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        if (left.count() <= 0) break;
        pollfd p{socket.native_handle(), POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) break;
        ssize_t r = ::recv(socket.native_handle(), out.data() + got, n - got, 0);
        if (r <= 0) break;
        got += static_cast<size_t>(r);
    }
    out.resize(got);
    return out;
}

uint16_t UnusedPort() {
    asio::io_context io;
    asio::ip::tcp::acceptor acceptor(io, asio::ip::tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0));
    return acceptor.local_endpoint().port();  // closed again when this returns
}

bool WaitUntil(const std::function<bool()>& pred, std::chrono::milliseconds timeout) {
    auto end = std::chrono::steady_clock::now() + timeout;
    while (!pred()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(2ms);
    }
    return true;
}

}  // namespace nettest
