#pragma once
// Script registration of the scene managers: M_Core.CoreSceneMgr (look-ups by name, new objects)
// and M_Logic.SceneMgr (scene switching). Called by the Lua client's bind step once
// M_Core.BaseManager is registered.
namespace tw {
class LuaState;
}  // namespace tw

namespace M_Logic {

void BindScene(tw::LuaState& state);

}  // namespace M_Logic
