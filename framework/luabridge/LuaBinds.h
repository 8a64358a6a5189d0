#pragma once
// The script-visible classes of the framework, registered by the Lua client's bind step. One file
// per group: the global classes (LuaBindGlobals.cpp), M_Core (LuaBindCore.cpp), the socket
// managers (NetBindings.cpp), M_Logic (LuaBindLogic.cpp), the fish of M_Logic (LuaBindFish.cpp),
// M_Component (LuaBindComponents.cpp), the walking character of M_Component (LuaBindNav.cpp) and
// the UI's other helpers (LuaBindUi.cpp). Bases are registered before the classes that derive
// from them, so M_Core comes before M_Logic. The engine's own kinds are in the engine's script
// table (engine/lua/EngineModule.h), which is opened first.
namespace tw {
class LuaState;
}  // namespace tw

namespace M_Logic {

struct LuaBinds {
    static void Bind(tw::LuaState& state);

    static void BindGlobals(tw::LuaState& state);
    static void BindCore(tw::LuaState& state);
    static void BindLogic(tw::LuaState& state);
    static void BindComponents(tw::LuaState& state);
    static void BindFish(tw::LuaState& state);
    static void BindNav(tw::LuaState& state);
    static void BindUi(tw::LuaState& state);
};

}  // namespace M_Logic
