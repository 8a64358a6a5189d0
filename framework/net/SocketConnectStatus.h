#pragma once
// Connection states of the socket client, and why a connection ended.

namespace M_Core {

enum class SocketConnectStatus : int {
    Disconnect = 0,
    Connecting = 1,
    Connected = 2,
};

enum class DisType : int {
    Exception = 0,   // reported as Protocal::Exception
    Disconnect = 1,  // reported as Protocal::Disconnect
};

inline const char* DisTypeName(DisType mDis) {
    return mDis == DisType::Exception ? "Exception" : "Disconnect";
}

}  // namespace M_Core
