#pragma once
// SocketClient: the client's one TCP connection to the game server.
//
// It resolves and connects asynchronously, reads on a receive thread of its own and cuts the
// stream into packets with its codec, writes asynchronously in call order, notices a dropped
// connection when data is sent, and reports every event through one callback: an event code of
// Protocal, plus the packet (protocol id and body) for Protocal::Message.
//
// Threads: Connect, Disconnect, the sends, CheckConnected and Remove are called on the main
// thread. The callback runs on the main thread (105, 102, 103 and early failures), on the
// completion thread (101, or 103 when a connect fails) and on the receive thread (104), so it
// must be thread-safe: the socket manager's callback only appends to its locked queue. Packets
// of one connection are never reported after that connection's close has returned.
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "framework/net/Bytes.h"
#include "framework/net/CProto.h"
#include "framework/net/Protocal.h"
#include "framework/net/SocketConnectStatus.h"

namespace M_Core {

class CompletionThread;
class SocketConnection;
class SocketReceiver;

class SocketClient {
public:
    // (event code, packet): the packet is set for Protocal::Message only.
    using SocketCallback = std::function<void(int mKey, std::optional<Bytes> mBytes)>;

    static constexpr int _MAX_READ = 8192;
    // Bytes that may wait to be written. A server that stops reading fills the queue; the send
    // that would pass the bound is refused, logged, and the connection closes as dropped (102).
    static constexpr size_t kMaxQueuedWriteBytes = 4u << 20;

    SocketClient();
    // Closes without an event or log line; no callback runs after it returns.
    ~SocketClient();
    SocketClient(const SocketClient&) = delete;
    SocketClient& operator=(const SocketClient&) = delete;

    // Sets the callback, replacing any earlier one.
    void AddSocketListener(SocketCallback mCbFunc);
    void Connect(const std::string& mHost, int mPort);
    void Disconnect();
    // Frames, scrambles and writes one packet when connected. False when nothing was written:
    // not connected (102 reported), the write queue full (logged, closed, 102 reported), or a
    // packet the frame cannot carry (error logged). A send while a connect is in progress
    // reports 102 and leaves the connect going.
    bool SendMessage(const Bytes& mBytes);
    // Writes the bytes as they are when connected.
    bool SendBytes(const Bytes& mBytes);
    // Whether the connection is alive; reports the drop (102) when it is not.
    bool CheckConnected();
    // Drops the codec and closes, without an event.
    void Remove();

    SocketConnectStatus connectStatus() const { return _connectStatus.load(); }
    void connectStatus(SocketConnectStatus mStatus) { _connectStatus = mStatus; }
    // The codec, made on first use. Main thread only (its tail belongs to the receive thread).
    CProto& cproto();

private:
    void __ConnectServer(const std::string& mHost, int mPort);
    void __OnConnect(const std::shared_ptr<SocketConnection>& mConnection,
                     const std::shared_ptr<CProto>& mProto, std::error_code mError);
    void __StartRecvThread(const std::shared_ptr<SocketReceiver>& mReceiver);
    void __OnDisconnected(DisType mDis, const std::string& msg);
    bool __RoomToWrite(size_t mSize);
    bool __WriteBytes(Bytes mBytes);
    // mKeepConnect: a connect in progress carries on (only an established connection closes).
    void __OnDisconnected(DisType mDis, const std::string& msg, bool mKeepConnect);
    void __OnClose(bool mKeepConnect = false);
    void __CloseQuietly(bool mKeepConnect = false);
    void __InvokeSocketCallback(int mProtocal, std::optional<Bytes> mBytes);
    std::shared_ptr<CProto> __SharedProto();

    std::atomic<SocketConnectStatus> _connectStatus{SocketConnectStatus::Disconnect};
    std::shared_ptr<CProto> _cproto;  // shared with the receive thread

    std::mutex _callbackMutex;  // guards _socketCallback
    std::shared_ptr<const SocketCallback> _socketCallback;

    std::mutex _stateMutex;                         // guards the three below; never held while calling out
    std::shared_ptr<SocketConnection> _tcpClient;   // set once a connect has succeeded
    std::shared_ptr<SocketConnection> _connecting;  // the connect in progress
    std::shared_ptr<SocketReceiver> _recvMsgThread;

    std::unique_ptr<CompletionThread> _completion;  // made on the first connect
};

}  // namespace M_Core
