#pragma once
// LuaArg: one value of a list whose kinds are decided at run time, e.g. the argument list of a
// named Lua global called by the framework. It keeps a copy of the value and pushes it with the
// same conversion as a typed call would.
#include <functional>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/lua/LuaConvert.h"

namespace tw {

class LuaArg {
public:
    LuaArg() : _push([](lua_State* L) { lua_pushnil(L); }) {}
    LuaArg(const char* text) : LuaArg(text ? std::string(text) : std::string()) {}
    template <class T, class = std::enable_if_t<!std::is_same_v<std::decay_t<T>, LuaArg> &&
                                                !std::is_array_v<std::remove_reference_t<T>>>>
    LuaArg(T&& value)
        : _push([v = std::decay_t<T>(std::forward<T>(value))](lua_State* L) { LuaPush(L, v); }) {}

    void Push(lua_State* L) const { _push(L); }

private:
    std::function<void(lua_State*)> _push;
};

}  // namespace tw
