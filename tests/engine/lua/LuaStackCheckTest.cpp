// The stack-balance guard of the raw Lua-stack functions, forced on (as in debug and sanitizer
// builds) whatever this build is.
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/lua/LuaStackCheck.h"

namespace {

using Guard = tw::BasicLuaStackCheck<true>;

struct State {
    lua_State* L = luaL_newstate();
    ~State() { lua_close(L); }
};

TEST(LuaStackCheckTest, KeptPromisesAndExceptionsPassQuietly) {
    State s;
    {
        Guard pushesOne(s.L, 1, "PushOne");
        lua_pushnil(s.L);
    }
    {
        Guard popsOne(s.L, -1, "PopOne");
        lua_pop(s.L, 1);
    }
    EXPECT_THROW(
        {
            Guard unwound(s.L, 0, "Throws");
            lua_pushnil(s.L);
            throw std::runtime_error("passing through");
        },
        std::runtime_error);
}

TEST(LuaStackCheckDeathTest, ABrokenPromiseAbortsNamingTheFunction) {
    EXPECT_DEATH(
        {
            State s;
            Guard leaks(s.L, 1, "PushTwo");
            lua_pushnil(s.L);
            lua_pushnil(s.L);
        },
        "Lua stack unbalanced in PushTwo: 2 values at its end, 1 expected \\(0 at its start \\+1\\)");
}

}  // namespace
