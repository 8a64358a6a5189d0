#pragma once
// Event codes the socket client reports through its callback.

namespace M_Core {

struct Protocal {
    static constexpr int Connect = 101;     // the connection is established
    static constexpr int Exception = 102;   // the connection was found dead
    static constexpr int Disconnect = 103;  // the connection ended, or the connect failed
    static constexpr int Message = 104;     // a packet was received
    static constexpr int Connecting = 105;  // a connect has started
};

}  // namespace M_Core
