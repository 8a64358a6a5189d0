/*
 * Publishes the socket managers to Lua and hands scripts the package's server address as plain
 * data. The binder first registers the core manager with its connection and send calls, then the
 * derived manager, whose own connect entry shadows the inherited one. A helper working on the raw
 * Lua stack fills the PackageServer global, and the binder is then given that global's type and
 * description.
 */
#include "framework/luabridge/NetBindings.h"

#include "engine/lua/LuaBinder.h"
#include "framework/net/CoreSocketMgr.h"
#include "framework/net/PackageServer.h"
#include "framework/net/SocketMgr.h"

namespace M_Logic {

namespace {
// Both branches leave exactly one value on the stack, a table or nil, so the store at the end is
// the same for either outcome.
void SetPackageServer(tw::LuaState& state) {
    lua_State* L = state.Raw();
    if (auto server = M_Core::PackageServer::Read()) {
        // Reserves no array slots and two hash slots, one for each field set below.
        lua_createtable(L, 0, 2);
        lua_pushlstring(L, server->host.data(), server->host.size());
        // The string sits on top at -1, so the table is at -2; lua_setfield pops the string, which
        // puts the table back on top for the port.
        lua_setfield(L, -2, "host");
        lua_pushnumber(L, server->port);
        lua_setfield(L, -2, "port");
    } else {
        lua_pushnil(L);
    }
    tw::LuaSetPath(state, "PackageServer");
}
}  // namespace

void BindNet(tw::LuaState& state) {
    using M_Core::BaseManager;
    using M_Core::CoreSocketMgr;
    tw::LuaBinder bind(state);
    bind.Class<CoreSocketMgr, BaseManager>(
            "M_Core.CoreSocketMgr",
            "Owns the socket client of the game server connection: connect, disconnect, send")
        .Method("SendConnect", &CoreSocketMgr::SendConnect,
                {"Connects to the game server; events arrive as the OnSocket... globals", {"mHost", "mPort"}})
        .Method("SendDisconnect", &CoreSocketMgr::SendDisconnect,
                "Closes the connection (OnSocketDisconnected follows)")
        .Method("SendMessage", &CoreSocketMgr::SendMessage,
                {"Sends a packet, length-framed and scrambled with the connection's seed", {"mBytes"}})
        .Method("SendBytes", &CoreSocketMgr::SendBytes,
                {"Sends the bytes as they are (no frame, no scrambling) while connected", {"mBytes"}});
    // Found before the base's SendConnect on a SocketMgr.
    bind.Class<SocketMgr, CoreSocketMgr>("M_Logic.SocketMgr",
                                         "Passes socket events to the scripts on the main thread (in "
                                         "_G.socketMgr, from CS2Lua.GetNetManager())")
        .Method("SendConnect", &SocketMgr::SendConnect,
                {"Logs the request, then connects", {"mHost", "mPort"}});
    // The value itself is set here; the RawValue call that follows passes only a name, a type text
    // and a description.
    SetPackageServer(state);
    bind.RawValue("PackageServer", "table {host, port} or nil",
                  "The game server the package names (package.json's server), or nil when it names none");
}

}  // namespace M_Logic
