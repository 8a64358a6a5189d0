#pragma once
// CoreSocketMgr: owns the socket client: connect, disconnect, send.
//
// The client is made on first use and closed (without an event) when the manager is removed.
// Main thread only.
#include <memory>
#include <string>

#include "engine/core/TypeName.h"
#include "framework/core/BaseManager.h"
#include "framework/net/Bytes.h"
#include "framework/net/SocketClient.h"

namespace M_Core {

class CoreSocketMgr : public M_Core::BaseManager {
public:
    TW_TYPE_NAME("M_Core.CoreSocketMgr")

    CoreSocketMgr();
    ~CoreSocketMgr() override;

    // The client, made on first access.
    SocketClient& socketClient();

    void SendConnect(const std::string& mHost, int mPort);
    void SendDisconnect();
    // Framed and scrambled.
    void SendMessage(const Bytes& mBytes);
    // Written as they are (no frame, no scrambling) when the connection is alive.
    void SendBytes(const Bytes& mBytes);

protected:
    void __OnInit() override {}
    // Drops the client's codec, closes it without an event and forgets it.
    void __OnRemove() override;
    // Destroys the client, if any, without a log line or event; once this returns no callback
    // of the client runs any more.
    void __DropSocket();

private:
    std::unique_ptr<SocketClient> _socket;
};

}  // namespace M_Core
