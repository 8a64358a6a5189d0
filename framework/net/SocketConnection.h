#pragma once
// One TCP connection of the socket client: its Asio socket, the connect over the resolved
// addresses, the write queue and the close. Every operation on the socket object takes the
// connection's lock, so the main thread and the completion thread may both use it.
//
// Writes go to the wire strictly in call order: they are queued and one is in flight at a time
// (Asio does not order concurrent asynchronous writes on one socket). A close with writes still
// queued lets them drain first, for at most SendTimeout, so a packet sent just before a
// disconnect still reaches the server.
#include <asio/ip/tcp.hpp>
#include <asio/steady_timer.hpp>
#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <system_error>
#include <vector>

#include "framework/net/Bytes.h"

namespace M_Core {

class SocketConnection : public std::enable_shared_from_this<SocketConnection> {
public:
    using ConnectHandler = std::function<void(std::error_code)>;

    static constexpr std::chrono::milliseconds SendTimeout{2000};
    static constexpr std::chrono::milliseconds ReceiveTimeout{5000};

    explicit SocketConnection(asio::io_context& mIo);

    // Opens a socket of the protocol's family with send timeout, receive timeout and no-delay
    // set. Throws std::system_error.
    void Open(const asio::ip::tcp& mProtocol);
    // Connects to the endpoints of the socket's family in turn; mDone runs on the completion
    // thread with the last error, or with operation_aborted when the connection was closed.
    void AsyncConnect(const std::vector<asio::ip::tcp::endpoint>& mEndpoints, ConnectHandler mDone);
    // A descriptor of its own onto the connected socket, for the receive thread; -1 and mError
    // on failure.
    int DuplicateHandle(std::error_code& mError);
    // Whether the connection is alive: a 1 ms readability poll; alive when not readable, or
    // readable with bytes waiting. A poll error counts as dead.
    bool PollAlive();
    // Queues one write; false (and the start-failure line logged) when the socket is closed.
    bool Write(Bytes mBytes);
    // Bytes queued and not yet written, the write in flight included.
    size_t QueuedBytes();
    // Shuts the connection down: at once when nothing is being written, else once the queue has
    // drained or SendTimeout has passed.
    void Close();

private:
    void __ConnectAt(size_t mIndex);
    void __OnConnectAttempt(size_t mIndex, std::error_code mError);
    void __StartWrite();
    void __OnWrite(std::error_code mError);
    void __CloseNow();
    void __ApplyOptions();

    std::mutex _mutex;  // guards everything below; never held while calling out
    asio::ip::tcp::socket _socket;
    asio::steady_timer _drainTimer;
    std::vector<asio::ip::tcp::endpoint> _endpoints;
    ConnectHandler _connectDone;
    std::deque<Bytes> _queue;  // front is the write in flight
    size_t _queuedBytes = 0;
    bool _writing = false;
    bool _closing = false;
    bool _closed = false;
};

}  // namespace M_Core
