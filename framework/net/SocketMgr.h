#pragma once
// SocketMgr: passes socket events to the scripts on the main thread.
//
// The socket client raises its events on the main thread, the completion thread and its
// receive thread; this manager only queues them there (under the queue's lock) and drains the
// whole queue in its every-frame hook, calling one global Lua function per event with no lock
// held. It also does the client's side of the handshake: the handshake text goes out raw when
// the connection is made, and the first packet of a connection carries the scrambling seed.
//
//   101 Connect     handshake text sent raw, then "OnSocketConnected"()
//   102 Exception   "OnSocketException"()
//   103 Disconnect  "OnSocketDisconnected"()
//   104 Message     "OnSocketReceivedMessage"(104, packet) once a seed is set,
//                   else "OnSocketInitSeed"(whether this packet set a valid seed)
//   105 Connecting  "OnSocketConnecting"()
#include <cstddef>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/TypeName.h"
#include "framework/net/CoreSocketMgr.h"
#include "framework/net/SocketEventArg.h"

namespace M_Logic {

class SocketMgr : public M_Core::CoreSocketMgr {
public:
    TW_TYPE_NAME("M_Logic.SocketMgr")

    // A drain handles what was queued when it began plus at most this many events queued while
    // it runs; the rest wait for the next frame (a script that answers every failed send with
    // another send must not stall the frame for ever).
    static constexpr size_t MaxEventsAddedPerDrain = 1024;

    ~SocketMgr() override;

    // Logs the request, then connects.
    void SendConnect(const std::string& mHost, int mPort);

    // Where the script events go: the running Lua client (as LuaMgr.CallFunction) unless replaced
    // here (a test or a tool without Lua). An empty call restores the Lua client.
    void SetScriptCall(SocketScriptCall mCall) { _scriptCall = std::move(mCall); }

    // Events waiting for the next drain.
    size_t PendingCount();

protected:
    void __OnInit() override;
    void __OnRemove() override;
    void OnUpdate() override;

private:
    using Entry = std::pair<int, std::optional<M_Core::Bytes>>;

    void __AddMessage(int mProtocal, std::optional<M_Core::Bytes> mBytes);
    void __Drain();
    void __ReceivedMessage(int mProtocal, const std::optional<M_Core::Bytes>& mBytes);
    bool __InitRandomSeek(const std::optional<M_Core::Bytes>& mBytes);
    void __CallLuaMethod(const std::string& mFunc, const std::vector<SocketEventArg>& args = {});

    std::mutex _messagesMutex;  // guards _messages only; never held while an event is handled
    std::deque<Entry> _messages;
    SocketScriptCall _scriptCall;
};

}  // namespace M_Logic
