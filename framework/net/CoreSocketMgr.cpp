/*
 * Passes connect, disconnect and send calls on to one SocketClient, which socketClient() makes
 * when there is none and __DropSocket() destroys, so a call after a drop starts with a new client.
 */
#include "framework/net/CoreSocketMgr.h"

namespace M_Core {

CoreSocketMgr::CoreSocketMgr() = default;

// Covers a manager destroyed without __OnRemove; after __OnRemove the pointer is already null.
CoreSocketMgr::~CoreSocketMgr() {
    __DropSocket();
}

SocketClient& CoreSocketMgr::socketClient() {
    if (!_socket) _socket = std::make_unique<SocketClient>();
    return *_socket;
}

void CoreSocketMgr::SendConnect(const std::string& mHost, int mPort) {
    socketClient().Connect(mHost, mPort);
}

void CoreSocketMgr::SendDisconnect() {
    socketClient().Disconnect();
}

void CoreSocketMgr::SendMessage(const Bytes& mBytes) {
    socketClient().SendMessage(mBytes);
}

// The client checks the connection itself before writing (a dead one is reported as 102).
void CoreSocketMgr::SendBytes(const Bytes& mBytes) {
    socketClient().SendBytes(mBytes);
}

void CoreSocketMgr::__OnRemove() {
    socketClient().Remove();
    __DropSocket();
}

void CoreSocketMgr::__DropSocket() {
    _socket.reset();
}

}  // namespace M_Core
