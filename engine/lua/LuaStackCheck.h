#pragma once
// LuaStackCheck: checks, when a raw Lua-stack function of the binding layer returns, that it left
// the stack with exactly the values it promises: `pushed` more than at its start (+1 for a push,
// 0 for a balanced helper, -1 for one that pops its argument). A difference is reported with the
// function's name and aborts, so a leaked or lost slot shows where it was made instead of frames
// later. Active in debug and sanitizer builds (TW_LUA_STACK_CHECKS); empty otherwise.
//
//   void GetIn(lua_State* L, int ref, int keyIndex) {
//       TW_LUA_STACK_GUARD(L, 1);
//       ...
//   }
//
// Guard only functions that raise no Lua error: an error unwinds through the guard with the stack
// as it was at the raise, which is not a leak. A C++ exception passing through is not checked.
#include <lua.hpp>

#include <cstdio>
#include <cstdlib>
#include <exception>

namespace tw {

template <bool Enabled>
class BasicLuaStackCheck {
public:
    BasicLuaStackCheck(lua_State* L, int pushed, const char* where)
        : _L(L), _start(lua_gettop(L)), _pushed(pushed), _where(where), _exceptions(std::uncaught_exceptions()) {}
    ~BasicLuaStackCheck() {
        if (std::uncaught_exceptions() != _exceptions) return;
        int top = lua_gettop(_L);
        if (top == _start + _pushed) return;
        std::fprintf(stderr, "Lua stack unbalanced in %s: %d values at its end, %d expected (%d at its start %+d)\n",
                     _where, top, _start + _pushed, _start, _pushed);
        std::abort();
    }
    BasicLuaStackCheck(const BasicLuaStackCheck&) = delete;
    BasicLuaStackCheck& operator=(const BasicLuaStackCheck&) = delete;

private:
    lua_State* _L;
    int _start;
    int _pushed;
    const char* _where;
    int _exceptions;
};

template <>
class BasicLuaStackCheck<false> {
public:
    BasicLuaStackCheck(lua_State*, int, const char*) {}
};

#if defined(TW_LUA_STACK_CHECKS)
inline constexpr bool kLuaStackChecks = true;
#else
inline constexpr bool kLuaStackChecks = false;
#endif

using LuaStackCheck = BasicLuaStackCheck<kLuaStackChecks>;

}  // namespace tw

#define TW_LUA_STACK_GUARD(L, pushed) const ::tw::LuaStackCheck twLuaStackGuard_((L), (pushed), __func__)
