#pragma once
// Small value types (vectors, colours, rectangles) cross as plain tables of named numbers, e.g.
// {x = 1, y = 2, z = 3}. A type opts in by specialising LuaValueTable:
//
//   template <> struct LuaValueTable<Vector3> {
//       static constexpr const char* name = "Vector3";
//       static constexpr std::array<const char*, 3> fields{"x", "y", "z"};
//       static constexpr std::array<double, 3> defaults{0, 0, 0};     // for missing fields
//       static std::array<double, 3> ToFields(const Vector3& v) { return {v.x, v.y, v.z}; }
//       static Vector3 FromFields(const std::array<double, 3>& f) { ... }
//   };
//
// Reading accepts the named fields or a sequence ({1, 2, 3}); a missing field takes its default.
// A pushed table gets the metatable stored in the registry under LuaValueTableKey(name) when one is
// there; LuaBinder::ValueType<T>() installs one together with a global constructor table
// (`Vector3(1, 2, 3)`, `Vector3.New(1, 2, 3)`) whose functions every value of the type reaches, so
// the engine's script table can add methods to it later.
#include <array>
#include <string>

#include "engine/lua/LuaConvert.h"

namespace tw {

template <class T>
struct LuaValueTable;

template <class T>
concept LuaHasValueTable = requires {
    LuaValueTable<T>::fields;
};

inline std::string LuaValueTableKey(const char* name) {
    return std::string("tw.value.") + name;
}

template <class T>
struct LuaConvert<T, std::enable_if_t<LuaHasValueTable<T>>> {
    using Traits = LuaValueTable<T>;
    static constexpr size_t N = Traits::fields.size();

    static void Push(lua_State* L, const T& value) {
        auto numbers = Traits::ToFields(value);
        lua_createtable(L, 0, static_cast<int>(N));
        for (size_t k = 0; k < N; ++k) {
            lua_pushnumber(L, numbers[k]);
            lua_setfield(L, -2, Traits::fields[k]);
        }
        static const std::string key = LuaValueTableKey(Traits::name);
        lua_getfield(L, LUA_REGISTRYINDEX, key.c_str());
        if (lua_istable(L, -1)) {
            lua_setmetatable(L, -2);
        } else {
            lua_pop(L, 1);
        }
    }
    static LuaRead Read(lua_State* L, int i, T& out) {
        if (!lua_istable(L, i)) return LuaRead::WrongType;
        i = LuaAbsIndex(L, i);
        std::array<double, N> numbers = Traits::defaults;
        for (size_t k = 0; k < N; ++k) {
            lua_pushstring(L, Traits::fields[k]);
            lua_rawget(L, i);
            if (lua_isnil(L, -1)) {
                lua_pop(L, 1);
                lua_rawgeti(L, i, static_cast<int>(k + 1));
            }
            int type = lua_type(L, -1);
            if (type == LUA_TNUMBER) numbers[k] = lua_tonumber(L, -1);
            lua_pop(L, 1);
            if (type != LUA_TNUMBER && type != LUA_TNIL) return LuaRead::WrongType;
        }
        out = Traits::FromFields(numbers);
        return LuaRead::Ok;
    }
    static int MatchCost(lua_State* L, int i) { return lua_istable(L, i) ? 0 : -1; }
    static std::string Expected(lua_State*) { return Traits::name; }
};

}  // namespace tw
