#pragma once
// Lua errors raised by bound code. Each prefixes the script position ("file.lua:12: ") and names the
// class member, so a script author sees what failed and where. They unwind C++ frames (destructors
// run) and never return.
#include <string>

#include "engine/lua/LuaConvert.h"

namespace tw {

[[noreturn]] void LuaRaise(lua_State* L, const std::string& message);
// "bad argument #n to 'Class.Member' (<expected> expected, got <kind>)", or the out-of-range and
// destroyed-object forms. argNumber counts the script's arguments from 1, self excluded.
[[noreturn]] void LuaRaiseArgument(lua_State* L, const std::string& qualified, int argNumber, int index,
                                   LuaRead status, const std::string& expected);
// A field or property given a value it cannot take: "bad value for 'Class.member' (...)".
[[noreturn]] void LuaRaiseValue(lua_State* L, const std::string& qualified, int index, LuaRead status,
                                const std::string& expected);
// A method called on something that is not an object of its class, or on a destroyed object.
[[noreturn]] void LuaRaiseSelf(lua_State* L, const std::string& qualified, const std::string& className,
                               LuaRead status);
// The message of a C++ exception caught at a bound function's boundary, pushed for lua_error.
void LuaPushExceptionMessage(lua_State* L, const std::string& qualified, const char* what);

}  // namespace tw
