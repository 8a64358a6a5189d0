/*
 * Polls one socket from a detached thread. Run looks for waiting bytes with the lock free, reads
 * one chunk, then takes the lock to cut it into packets and hand them on. Start needs the object
 * to be owned by a shared_ptr already, because the thread keeps a share of it; the descriptor is
 * closed when the last share goes.
 */
#include "framework/net/SocketReceiver.h"

#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <string>

#include "framework/core/Log.h"

namespace M_Core {

SocketReceiver::SocketReceiver(int mHandle, std::shared_ptr<CProto> mProto, Deliver mDeliver)
    : _handle(mHandle), _cproto(std::move(mProto)), _deliver(std::move(mDeliver)), _byte(MaxRead) {}

SocketReceiver::~SocketReceiver() {
    if (_handle >= 0) ::close(_handle);
}

void SocketReceiver::Start() {
    std::thread([self = shared_from_this()] { self->Run(); }).detach();
}

void SocketReceiver::Stop() {
    if (_threadId.load() == std::this_thread::get_id()) {
        _stopped = true;  // called from a delivery: the lock is already held by this thread
        return;
    }
    {
        // Run holds the lock through a whole chunk, so a caller on another thread waits here until
        // that chunk is done.
        std::lock_guard lock(_mutex);
        _stopped = true;
    }
    _wake.notify_all();
}

void SocketReceiver::Run() {
    _threadId = std::this_thread::get_id();
    std::unique_lock lock(_mutex);
    while (!_stopped) {
        lock.unlock();
        std::optional<Bytes> chunk;
        std::string failure;
        int available = 0;
        if (::ioctl(_handle, FIONREAD, &available) != 0) {
            failure = std::strerror(errno);
        } else if (available > 0) {
            // 20000 waiting bytes take three passes: 8192, 8192 and 3616.
            ssize_t n = ::recv(_handle, _byte.data(), _byte.size(), MSG_DONTWAIT);
            if (n > 0)
                chunk.emplace(_byte.begin(), _byte.begin() + n);
            else if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)
                failure = std::strerror(errno);
        }
        if (!failure.empty()) Log::Error(failure);
        lock.lock();
        // Checked again because Stop can come in while the lock is free for the read; that chunk
        // is then dropped.
        if (chunk && !_stopped) {
            try {
                for (Bytes& packet : _cproto->GetAllUnWrapperBytes(*chunk)) {
                    _deliver(std::move(packet));
                    if (_stopped) break;
                }
            } catch (const std::exception& e) {
                Log::Error(e.what());
            }
        }
        _wake.wait_for(lock, Pause, [this] { return _stopped; });
    }
}

}  // namespace M_Core
