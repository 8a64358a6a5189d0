#pragma once
// Text encodings as scripts give them: a value of the TextEncoding enumeration (a number from
// 0 to 3) or a usual name ("utf-8", "utf-16le", ... see TextCodec::FromName). Any other number
// or name is refused at the call, before the file helpers run.
#include <cmath>

#include "engine/lua/LuaConvert.h"
#include "framework/core/TextEncoding.h"

namespace tw {

template <>
struct LuaConvert<TextEncoding> {
    static void Push(lua_State* L, TextEncoding v) { lua_pushnumber(L, static_cast<lua_Number>(v)); }
    static LuaRead Read(lua_State* L, int i, TextEncoding& out) {
        if (lua_type(L, i) == LUA_TSTRING) {
            size_t size = 0;
            const char* text = lua_tolstring(L, i, &size);
            auto named = TextCodec::FromName(std::string_view(text, size));
            if (!named) return LuaRead::OutOfRange;
            out = *named;
            return LuaRead::Ok;
        }
        if (lua_type(L, i) != LUA_TNUMBER) return LuaRead::WrongType;
        lua_Number n = lua_tonumber(L, i);
        auto value = static_cast<TextEncoding>(static_cast<int>(n));
        if (n != std::trunc(n) || n < 0 || n > 3 || !TextCodec::IsKnown(value)) return LuaRead::OutOfRange;
        out = value;
        return LuaRead::Ok;
    }
    static int MatchCost(lua_State* L, int i) {
        int type = lua_type(L, i);
        return type == LUA_TNUMBER || type == LUA_TSTRING ? 0 : -1;
    }
    static std::string Expected(lua_State*) {
        return "text encoding (TextEncoding.Default/UTF8/Unicode/BigEndianUnicode, or \"utf-8\", "
               "\"utf-8-bom\", \"utf-16le\", \"utf-16be\")";
    }
};

}  // namespace tw
