#pragma once
// Script registration of the web request managers: M_Core.CoreWebMgr (the Send… requests with a
// (success, response) callback), M_Logic.WebMgr (the typed getters) and M_Logic.GameMgr (the
// file-list update a script may start). Called by the Lua
// client's bind step once M_Core.BaseManager is registered. Byte arrays cross as Lua strings.
namespace tw {
class LuaState;
}  // namespace tw

namespace M_Logic {

void BindUpdate(tw::LuaState& state);

}  // namespace M_Logic
