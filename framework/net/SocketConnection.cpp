/*
 * Drives one TCP socket through connect, queued writes and close, with completions taking the same
 * lock as callers. A failed attempt moves on to the next endpoint, and the first success or last
 * failure goes to the stored handler. Each finished write starts the next; a close requested
 * meanwhile waits in _closing until the queue empties or the drain timer fires. Pending operations
 * hold a shared_ptr to the connection, so it must be owned by one, and _closed is never undone.
 */
#include "framework/net/SocketConnection.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/time.h>

#include <fcntl.h>
#include <asio/write.hpp>
#include <cerrno>

#include "framework/core/Log.h"

namespace M_Core {

namespace {
void SetTimeout(int fd, int option, std::chrono::milliseconds timeout) {
    timeval tv{};
    // Splits milliseconds into whole seconds and microseconds: 1500 ms becomes 1 s and 500000 us.
    tv.tv_sec = static_cast<time_t>(timeout.count() / 1000);
    tv.tv_usec = static_cast<suseconds_t>((timeout.count() % 1000) * 1000);
    if (::setsockopt(fd, SOL_SOCKET, option, &tv, sizeof tv) != 0)
        throw std::system_error(errno, std::system_category(), "setsockopt");
}
}  // namespace

SocketConnection::SocketConnection(asio::io_context& mIo) : _socket(mIo), _drainTimer(mIo) {}

void SocketConnection::__ApplyOptions() {
    SetTimeout(_socket.native_handle(), SO_SNDTIMEO, SendTimeout);
    SetTimeout(_socket.native_handle(), SO_RCVTIMEO, ReceiveTimeout);
    _socket.set_option(asio::ip::tcp::no_delay(true));
}

void SocketConnection::Open(const asio::ip::tcp& mProtocol) {
    std::lock_guard lock(_mutex);
    _socket.open(mProtocol);
    __ApplyOptions();
}

void SocketConnection::AsyncConnect(const std::vector<asio::ip::tcp::endpoint>& mEndpoints,
                                    ConnectHandler mDone) {
    std::lock_guard lock(_mutex);
    _connectDone = std::move(mDone);
    // Only the addresses of the family the socket was made for, in resolver order.
    for (const auto& ep : mEndpoints)
        if (ep.protocol() == mEndpoints.front().protocol()) _endpoints.push_back(ep);
    // The lock is still held here; Asio never runs a completion handler inside the call that
    // starts the operation, so __OnConnectAttempt cannot deadlock on it.
    __ConnectAt(0);
}

void SocketConnection::__ConnectAt(size_t mIndex) {
    _socket.async_connect(_endpoints[mIndex], [self = shared_from_this(), mIndex](std::error_code ec) {
        self->__OnConnectAttempt(mIndex, ec);
    });
}

void SocketConnection::__OnConnectAttempt(size_t mIndex, std::error_code mError) {
    std::unique_lock lock(_mutex);
    // A close during the attempt overrides even a success, so a closed connection is not reported
    // as connected.
    if (_closed) mError = asio::error::operation_aborted;
    if (mError && !_closed && mIndex + 1 < _endpoints.size()) {
        std::error_code ignored;
        // The next address gets a fresh socket, and since options belong to the socket they are
        // applied again.
        _socket.close(ignored);
        try {
            _socket.open(_endpoints[mIndex + 1].protocol());
            __ApplyOptions();
            __ConnectAt(mIndex + 1);
            return;
        } catch (const std::system_error& e) {
            // A failed reopen ends the attempts, and its error replaces that of the connect.
            mError = e.code();
        }
    }
    ConnectHandler done = std::move(_connectDone);
    // Unlocked first because the handler calls back into DuplicateHandle or Close, which take this
    // mutex.
    lock.unlock();
    if (done) done(mError);
}

int SocketConnection::DuplicateHandle(std::error_code& mError) {
    std::lock_guard lock(_mutex);
    // Both descriptors refer to the same socket, so the timeouts set on it hold for the copy too.
    int fd = _closed || !_socket.is_open() ? -1 : ::fcntl(_socket.native_handle(), F_DUPFD_CLOEXEC, 0);
    if (fd < 0)
        mError = _closed ? std::error_code(asio::error::bad_descriptor)
                         : std::error_code(errno, std::system_category());
    return fd;
}

bool SocketConnection::PollAlive() {
    std::lock_guard lock(_mutex);
    if (_closed || _closing || !_socket.is_open()) return false;
    pollfd p{_socket.native_handle(), POLLIN, 0};
    int ready;
    do {
        // A signal can interrupt the poll without saying anything about the connection, so it is
        // repeated.
        ready = ::poll(&p, 1, 1);
    } while (ready < 0 && errno == EINTR);
    if (ready < 0) return false;
    if (ready == 0) return true;  // nothing to read: still there
    // Readable: data waiting, or the peer closed or reset (readable with nothing available).
    int available = 0;
    if (::ioctl(_socket.native_handle(), FIONREAD, &available) != 0) return false;
    // A peer's close makes the socket readable with 0 bytes, which counts as dead. If 12 unread
    // bytes precede the close, the connection still counts as alive until they are read.
    return available > 0;
}

bool SocketConnection::Write(Bytes mBytes) {
    {
        std::lock_guard lock(_mutex);
        // Writes are refused once a close has begun, so the drain has a fixed end.
        if (!_closed && !_closing && _socket.is_open()) {
            _queuedBytes += mBytes.size();
            _queue.push_back(std::move(mBytes));
            if (!_writing) __StartWrite();
            return true;
        }
    }
    Log::Error("【SOCKET】写数据出错 : [the connection is closed]");
    return false;
}

size_t SocketConnection::QueuedBytes() {
    std::lock_guard lock(_mutex);
    return _queuedBytes;
}

void SocketConnection::__StartWrite() {
    _writing = true;
    // The front element stays put while later writes are queued behind it (deque growth at the
    // back keeps references), so the buffer lives until the write completes.
    asio::async_write(_socket, asio::buffer(_queue.front()),
                      [self = shared_from_this()](std::error_code ec, size_t) { self->__OnWrite(ec); });
}

void SocketConnection::__OnWrite(std::error_code mError) {
    {
        std::lock_guard lock(_mutex);
        // A failed write leaves the queue just like a finished one; its bytes are not sent again.
        _queuedBytes -= _queue.front().size();
        _queue.pop_front();
        // __CloseNow leaves the queue alone because the write in flight still uses the front
        // buffer. The remainder is dropped here, once that write has completed.
        if (_closed) {
            _queue.clear();
            _queuedBytes = 0;
        }
        if (!_queue.empty()) {
            __StartWrite();
        } else {
            _writing = false;
            if (_closing) __CloseNow();
        }
    }
    if (mError) Log::Error("【SOCKET】写数据流出错 : [" + mError.message() + "]");
}

void SocketConnection::Close() {
    std::lock_guard lock(_mutex);
    if (_closed || _closing) return;
    if (!_writing) {
        __CloseNow();
        return;
    }
    _closing = true;
    _drainTimer.expires_after(SendTimeout);
    _drainTimer.async_wait([self = shared_from_this()](std::error_code ec) {
        if (ec) return;  // cancelled: the queue drained in time
        std::lock_guard lock(self->_mutex);
        // The timer may have fired just as the queue drained, giving no error although the socket
        // is already closed.
        if (!self->_closed) self->__CloseNow();
    });
}

void SocketConnection::__CloseNow() {
    _closed = true;
    _closing = false;
    std::error_code ignored;
    // Ends a pending drain wait with an error, which its handler ignores.
    _drainTimer.cancel();
    // Shut down first: the receive thread holds its own descriptor onto this socket, and only a
    // shutdown ends the connection for every descriptor at once.
    _socket.shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
    _socket.close(ignored);
}

}  // namespace M_Core
