/*
 * Calls a global Lua function through a held reference, refreshed by Current when the global
 * changes. Dotted names and globals that hold no function go through the LuaState calls instead.
 */
#include "engine/lua/LuaGlobalFunction.h"

namespace tw {

LuaGlobalFunction::LuaGlobalFunction(LuaState* state, std::string name)
    : _name(std::move(name)), _dotted(_name.find('.') != std::string::npos) {
    // _dotted searches _name, not the moved-from name; this relies on _name being declared first.
    if (!state) return;
    lua_State* L = state->Raw();
    lua_pushlstring(L, _name.data(), _name.size());
    _key = LuaRef::FromStack(L, -1);
    lua_pop(L, 1);
}

bool LuaGlobalFunction::Current() {
    LuaState* state = _key.Owner();
    if (!state || _dotted) return false;
    lua_State* L = state->Raw();
    _key.Push(L);
    // The lookup replaces the key on the stack with the global's value and runs no metamethods.
    lua_rawget(L, LUA_GLOBALSINDEX);
    if (_function) {
        _function.Push(L);
        bool same = lua_rawequal(L, -1, -2) != 0;
        lua_pop(L, 1);
        if (same) {
            lua_pop(L, 1);
            return true;
        }
    }
    // Reassigned (or the first call): follow the global.
    if (lua_isfunction(L, -1)) {
        _function = LuaFunction::FromStack(L, -1);
        _function.SetName(_name);
        lua_pop(L, 1);
        return true;
    }
    lua_pop(L, 1);
    // The old function is let go, so it cannot be called after its global has been cleared.
    _function = LuaFunction();
    return false;
}

bool LuaGlobalFunction::CallList(const std::vector<LuaArg>& args) {
    if (Current()) return _function.CallList(args);
    LuaState* state = _key.Owner();
    return state && state->CallGlobalList(_name, args);
}

}  // namespace tw
