/*
 * Takes one connection at a time from name lookup to close and turns the steps into events for the
 * registered callback. Connect resolves the host and publishes the attempt in _connecting;
 * __OnConnect, on the completion thread, moves it to _tcpClient together with a receiver that
 * reads from a duplicated descriptor. Sends check that the connection is alive and that the queue
 * has room before they hand over bytes. Closing takes the shared pointers out under _stateMutex
 * and acts on them after unlocking, so events are raised with neither mutex held.
 */
#include "framework/net/SocketClient.h"

#include <asio/ip/tcp.hpp>
#include <stdexcept>
#include <vector>

#include "framework/core/Log.h"
#include "framework/net/CompletionThread.h"
#include "framework/net/SocketConnection.h"
#include "framework/net/SocketReceiver.h"

namespace M_Core {

SocketClient::SocketClient() = default;

SocketClient::~SocketClient() {
    {
        // The callback goes first, so events raised while the rest closes find no listener.
        std::lock_guard lock(_callbackMutex);
        _socketCallback.reset();
    }
    __CloseQuietly();
    // Joins the completion thread; completions still pending run while the members are alive.
    _completion.reset();
}

void SocketClient::AddSocketListener(SocketCallback mCbFunc) {
    // An empty function is stored as null, so passing one removes the listener.
    auto callback = mCbFunc ? std::make_shared<const SocketCallback>(std::move(mCbFunc)) : nullptr;
    std::lock_guard lock(_callbackMutex);
    _socketCallback = std::move(callback);
}

std::shared_ptr<CProto> SocketClient::__SharedProto() {
    // Created without a lock, which is why only the main thread may come here. After Remove the
    // next use makes a new codec, while a receiver that still holds the old one keeps it alive.
    if (!_cproto) _cproto = std::make_shared<CProto>();
    return _cproto;
}

CProto& SocketClient::cproto() {
    return *__SharedProto();
}

void SocketClient::Connect(const std::string& mHost, int mPort) {
    __ConnectServer(mHost, mPort);
}

void SocketClient::__ConnectServer(const std::string& mHost, int mPort) {
    // A refused connect only logs: it raises no event and leaves the status as it was.
    SocketConnectStatus status = connectStatus();
    if (status == SocketConnectStatus::Connected) {
        Log::Show("与服务器建立连接，请断开后再尝试！");
        return;
    }
    if (status == SocketConnectStatus::Connecting) {
        Log::Show("与服务器连接中，请稍后...");
        return;
    }
    // A connect starts a new stream: no seed until the server sends one (the scrambler keeps
    // its earlier table until then), and no partial frame carried over from an earlier stream.
    // A refused connect above leaves the live connection's seed alone.
    std::shared_ptr<CProto> proto = __SharedProto();
    proto->ResetSeed();
    proto->ClearLeaveBytes();
    try {
        // Throwing here lets the handlers below report a bad port like any other failed connect:
        // 70000 gives event 103 with "port 70000 is outside 0 to 65535" in the log.
        if (mPort < 0 || mPort > 65535)
            throw std::out_of_range("port " + std::to_string(mPort) + " is outside 0 to 65535");
        // Made once and kept, so later connects share the same thread and context.
        if (!_completion) _completion = std::make_unique<CompletionThread>();
        asio::ip::tcp::resolver resolver(_completion->Context());
        std::vector<asio::ip::tcp::endpoint> endpoints;
        // This form of resolve blocks the calling thread until the lookup ends, and throws
        // std::system_error when it fails.
        for (const auto& entry : resolver.resolve(mHost, std::to_string(mPort)))
            endpoints.push_back(entry.endpoint());
        if (endpoints.empty()) {
            Log::Error("【SOCKET】服务器host无效！");
            return;
        }
        // Set before the event goes out, so a Connect made from inside the callback is refused as
        // already in progress.
        connectStatus(SocketConnectStatus::Connecting);
        __InvokeSocketCallback(Protocal::Connecting, std::nullopt);
        auto connection = std::make_shared<SocketConnection>(_completion->Context());
        // The socket family is that of the first resolved address.
        connection->Open(endpoints.front().protocol());
        {
            // Published before the connect starts, because the completion may run on the other
            // thread at once and __OnConnect ignores a connection that is not _connecting.
            std::lock_guard lock(_stateMutex);
            _connecting = connection;
        }
        // The connection stores this handler, so a strong pointer in the capture would make the
        // connection own itself until the handler is released.
        connection->AsyncConnect(endpoints,
                                 [this, weak = std::weak_ptr(connection), proto](std::error_code ec) {
                                     if (auto c = weak.lock()) __OnConnect(c, proto, ec);
                                 });
    } catch (const std::system_error& e) {
        // Caught ahead of std::exception, its base, so the log gets the bare system message
        // without the what() prefix.
        __OnDisconnected(DisType::Disconnect, e.code().message());
    } catch (const std::exception& e) {
        __OnDisconnected(DisType::Disconnect, e.what());
    }
}

// The fields and the status change under one lock, so a Disconnect on the main thread finds either
// the connect in progress or the established connection, not a half-made state.
void SocketClient::__OnConnect(const std::shared_ptr<SocketConnection>& mConnection,
                               const std::shared_ptr<CProto>& mProto, std::error_code mError) {
    std::shared_ptr<SocketReceiver> receiver;
    std::string failure;
    {
        std::lock_guard lock(_stateMutex);
        // A connect that was closed (Disconnect while connecting) has had its event already.
        if (mConnection != _connecting) return;
        _connecting.reset();
        if (mError) {
            failure = mError.message();
        } else {
            std::error_code dupError;
            int handle = mConnection->DuplicateHandle(dupError);
            if (handle < 0) {
                failure = "服务器连接不上！！！";
            } else {
                receiver = std::make_shared<SocketReceiver>(handle, mProto, [this](Bytes mPacket) {
                    __InvokeSocketCallback(Protocal::Message, std::move(mPacket));
                });
                _tcpClient = mConnection;
                _recvMsgThread = receiver;
                connectStatus(SocketConnectStatus::Connected);
            }
        }
    }
    if (!receiver) {
        // By now the connection is in neither _connecting nor _tcpClient, so __OnDisconnected
        // could not reach it and it must be closed here.
        mConnection->Close();
        __OnDisconnected(DisType::Disconnect, failure);
        return;
    }
    // Reported before the receive thread starts, so no packet of this connection precedes it.
    __InvokeSocketCallback(Protocal::Connect, std::nullopt);
    __StartRecvThread(receiver);
}

void SocketClient::__StartRecvThread(const std::shared_ptr<SocketReceiver>& mReceiver) {
    try {
        mReceiver->Start();
    } catch (const std::exception& e) {
        Log::Error(std::string("【SOCKET】") + e.what());
    }
}

void SocketClient::Disconnect() {
    // Event 103 is raised even when nothing was open.
    __OnDisconnected(DisType::Disconnect, "主动请求断开连接！");
}

bool SocketClient::CheckConnected() {
    std::shared_ptr<SocketConnection> tcp;
    {
        // Copied out so the poll, which can wait 1 ms, runs with _stateMutex free.
        std::lock_guard lock(_stateMutex);
        tcp = _tcpClient;
    }
    if (tcp && connectStatus() == SocketConnectStatus::Connected && tcp->PollAlive()) return true;
    // The close touches only an established connection: a connect in progress carries on.
    __OnDisconnected(DisType::Exception, "CheckConnected 检测断开连接", true);
    return false;
}

bool SocketClient::__RoomToWrite(size_t mSize) {
    std::shared_ptr<SocketConnection> tcp;
    {
        std::lock_guard lock(_stateMutex);
        tcp = _tcpClient;
    }
    size_t queued = tcp ? tcp->QueuedBytes() : 0;
    // The limit is 4 << 20 = 4194304 bytes: with 4194300 queued, 4 more are accepted and 5 are
    // refused. Only the main thread's sends add to the queue, so the count can only fall between
    // this check and the write.
    if (queued + mSize <= kMaxQueuedWriteBytes) return true;
    Log::Error("【SOCKET】写数据出错 : [" + std::to_string(queued) + " bytes wait to be written; " +
               std::to_string(mSize) + " more would pass the limit of " + std::to_string(kMaxQueuedWriteBytes) +
               " bytes (kMaxQueuedWriteBytes)]");
    __OnDisconnected(DisType::Exception, "the server is not reading");
    return false;
}

bool SocketClient::SendMessage(const Bytes& mBytes) {
    if (!CheckConnected()) return false;
    // Checked before framing: a refused packet must not advance the scrambler's key stream.
    if (!__RoomToWrite(mBytes.size() + 2)) return false;
    Bytes frame;
    try {
        // A packet the codec refuses for its length costs only this send; the connection stays
        // open and no event is raised.
        frame = cproto().WrapperBytes(mBytes);
    } catch (const std::length_error& e) {
        Log::Error(std::string("【SOCKET】") + e.what());
        return false;
    }
    return __WriteBytes(std::move(frame));
}

bool SocketClient::SendBytes(const Bytes& mBytes) {
    if (!CheckConnected() || !__RoomToWrite(mBytes.size())) return false;
    return __WriteBytes(mBytes);
}

bool SocketClient::__WriteBytes(Bytes mBytes) {
    std::shared_ptr<SocketConnection> tcp;
    {
        std::lock_guard lock(_stateMutex);
        tcp = _tcpClient;
    }
    if (!tcp) {
        Log::Error("【SOCKET】写数据出错 : [not connected]");
        return false;
    }
    return tcp->Write(std::move(mBytes));
}

void SocketClient::Remove() {
    // Only this reference is dropped. The next Connect makes a new codec, so nothing set on the
    // old one carries over.
    _cproto.reset();
    __OnClose();
}

void SocketClient::__OnDisconnected(DisType mDis, const std::string& msg) {
    __OnDisconnected(mDis, msg, false);
}

void SocketClient::__OnDisconnected(DisType mDis, const std::string& msg, bool mKeepConnect) {
    Log::Error("【" + std::string(DisTypeName(mDis)) + "】与服务器断开连接 : [" + msg + "] ");
    // Closing comes before the event, so a listener that reacts to 102 or 103 already sees the new
    // status and may call Connect straight away.
    __OnClose(mKeepConnect);
    __InvokeSocketCallback(mDis == DisType::Exception ? Protocal::Exception : Protocal::Disconnect,
                           std::nullopt);
}

void SocketClient::__OnClose(bool mKeepConnect) {
    __CloseQuietly(mKeepConnect);
    Log::Error("【SOCKET】关闭与服务器的连接！");
}

void SocketClient::__CloseQuietly(bool mKeepConnect) {
    std::shared_ptr<SocketReceiver> receiver;
    std::shared_ptr<SocketConnection> tcp, connecting;
    {
        std::lock_guard lock(_stateMutex);
        // A send during a connect arrives with mKeepConnect true and _connecting set: the status
        // stays Connecting and the attempt goes on. In the other cases the status becomes
        // Disconnect.
        if (!mKeepConnect || !_connecting) connectStatus(SocketConnectStatus::Disconnect);
        // Moving out leaves null behind, so a second close finds nothing to stop.
        receiver = std::move(_recvMsgThread);
        tcp = std::move(_tcpClient);
        if (!mKeepConnect) connecting = std::move(_connecting);
    }
    // The receive thread stops delivering before the socket goes; it is not waited for.
    if (receiver) receiver->Stop();
    if (tcp) tcp->Close();
    if (connecting) connecting->Close();
}

void SocketClient::__InvokeSocketCallback(int mProtocal, std::optional<Bytes> mBytes) {
    std::shared_ptr<const SocketCallback> callback;
    {
        std::lock_guard lock(_callbackMutex);
        // The copy lets the callback run unlocked, so it may replace the listener itself, and
        // keeps the function alive if another thread replaces it meanwhile.
        callback = _socketCallback;
    }
    if (callback && *callback) (*callback)(mProtocal, std::move(mBytes));
}

}  // namespace M_Core
