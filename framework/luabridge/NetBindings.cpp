#include "framework/luabridge/NetBindings.h"

#include "engine/lua/LuaBinder.h"
#include "framework/net/CoreSocketMgr.h"
#include "framework/net/PackageServer.h"
#include "framework/net/SocketMgr.h"

namespace M_Logic {

namespace {
void SetPackageServer(tw::LuaState& state) {
    lua_State* L = state.Raw();
    if (auto server = M_Core::PackageServer::Read()) {
        lua_createtable(L, 0, 2);
        lua_pushlstring(L, server->host.data(), server->host.size());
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
    bind.Class<CoreSocketMgr, BaseManager>("M_Core.CoreSocketMgr")
        .Method("SendConnect", &CoreSocketMgr::SendConnect)
        .Method("SendDisconnect", &CoreSocketMgr::SendDisconnect)
        .Method("SendMessage", &CoreSocketMgr::SendMessage)
        .Method("SendBytes", &CoreSocketMgr::SendBytes);
    // Found before the base's SendConnect on a SocketMgr.
    bind.Class<SocketMgr, CoreSocketMgr>("M_Logic.SocketMgr").Method("SendConnect", &SocketMgr::SendConnect);
    SetPackageServer(state);
}

}  // namespace M_Logic
