#pragma once
// The receive thread of one connection. It reads at most 8192 bytes per pass from a descriptor
// of its own onto the socket, cuts them into packets with the client's codec and delivers each
// one, then pauses 100 ms.
//
// The thread shares ownership of everything it reads (this object: the descriptor, the read
// buffer, the codec), so stopping it never waits for it and a closed client leaves it nothing
// released to touch. Delivery happens under the receiver's lock and only while not stopped;
// Stop takes that lock, so once Stop returns no further packet is delivered. The thread wakes at
// once when stopped.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "framework/net/Bytes.h"
#include "framework/net/CProto.h"

namespace M_Core {

class SocketReceiver : public std::enable_shared_from_this<SocketReceiver> {
public:
    using Deliver = std::function<void(Bytes mPacket)>;

    static constexpr int MaxRead = 8192;
    static constexpr std::chrono::milliseconds Pause{100};

    // Takes ownership of mHandle.
    SocketReceiver(int mHandle, std::shared_ptr<CProto> mProto, Deliver mDeliver);
    ~SocketReceiver();
    SocketReceiver(const SocketReceiver&) = delete;
    SocketReceiver& operator=(const SocketReceiver&) = delete;

    // Starts the thread (detached). Throws std::system_error when no thread can be made.
    void Start();
    // Stops delivery at once and lets the thread end; does not wait for it. Safe from a
    // delivery on the receive thread itself.
    void Stop();

private:
    void Run();

    int _handle;
    std::shared_ptr<CProto> _cproto;
    Deliver _deliver;
    Bytes _byte;  // the one read buffer, reused for every read
    std::mutex _mutex;
    std::condition_variable _wake;
    bool _stopped = false;
    std::atomic<std::thread::id> _threadId{};
};

}  // namespace M_Core
