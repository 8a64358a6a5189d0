/*
 * Builds the messages for failed calls and assignments from bound code and raises them as Lua
 * errors. The specialised raisers compose their text, partly through Reason, and end in LuaRaise,
 * which adds the script position. LuaPushExceptionMessage only pushes its text and leaves raising
 * to the caller.
 */
#include "engine/lua/LuaErrors.h"

namespace tw {

[[noreturn]] void LuaRaise(lua_State* L, const std::string& message) {
    // Level 1 is the caller of the running C function; the position text is empty if that caller
    // has no line information.
    luaL_where(L, 1);
    lua_pushlstring(L, message.data(), message.size());
    lua_concat(L, 2);
    lua_error(L);
    // lua_error is declared to return int, so the compiler must be told that control ends here.
    __builtin_unreachable();
}

namespace {
std::string Reason(lua_State* L, int index, LuaRead status, const std::string& expected) {
    std::string reason;
    switch (status) {
        case LuaRead::OutOfRange:
            reason = "value out of range for " + expected;
            break;
        case LuaRead::Destroyed:
            // The value is described from the stack, so it must still be at index when the error
            // is raised.
            reason = LuaDescribe(L, index) + " object has been destroyed";
            break;
        default:
            reason = expected + " expected, got " + LuaDescribe(L, index);
            break;
    }
    return reason;
}
}  // namespace

[[noreturn]] void LuaRaiseArgument(lua_State* L, const std::string& qualified, int argNumber, int index,
                                   LuaRead status, const std::string& expected) {
    LuaRaise(L, "bad argument #" + std::to_string(argNumber) + " to '" + qualified + "' (" +
                    Reason(L, index, status, expected) + ")");
}

[[noreturn]] void LuaRaiseValue(lua_State* L, const std::string& qualified, int index, LuaRead status,
                                const std::string& expected) {
    LuaRaise(L, "bad value for '" + qualified + "' (" + Reason(L, index, status, expected) + ")");
}

[[noreturn]] void LuaRaiseSelf(lua_State* L, const std::string& qualified, const std::string& className,
                               LuaRead status) {
    if (status == LuaRead::Destroyed) {
        LuaRaise(L, qualified + ": the " + className + " object has been destroyed");
    }
    // With '.' instead of ':', the first argument lands in slot 1: obj.Move(5) would offer 5 as
    // self.
    LuaRaise(L, qualified + ": needs a " + className + " object as self, got " + LuaDescribe(L, 1) +
                    " (call methods with ':')");
}

void LuaPushExceptionMessage(lua_State* L, const std::string& qualified, const char* what) {
    luaL_where(L, 1);
    lua_pushfstring(L, "%s: %s", qualified.c_str(), what ? what : "unknown error");
    lua_concat(L, 2);
}

}  // namespace tw
