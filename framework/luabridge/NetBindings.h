#pragma once
// Script registration of the socket managers: M_Core.CoreSocketMgr (connect, disconnect, the two
// sends) and M_Logic.SocketMgr (its logging connect). Called by the Lua client's bind step once
// M_Core.BaseManager is registered. Byte arrays cross as Lua strings.
//
// It also sets the global PackageServer: {host = text, port = number}, the game server that the
// running package's settings name (framework/net/PackageServer.h), or nil when they name none.
namespace tw {
class LuaState;
}  // namespace tw

namespace M_Logic {

void BindNet(tw::LuaState& state);

}  // namespace M_Logic
