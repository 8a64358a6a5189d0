#pragma once
// Conversions between C++ values and Lua values: one LuaConvert<T> specialisation per kind.
// Each specialisation offers
//   static void Push(lua_State*, const T&)             pushes the Lua form (never raises)
//   static LuaRead Read(lua_State*, int index, T& out) reads without raising, so C++ may use it
//                                                      outside a protected call
//   static int MatchCost(lua_State*, int index)        -1 when the value cannot be a T, else 0 for
//                                                      an exact kind and more for a coercion;
//                                                      used to choose between overloads
//   static std::string Expected(lua_State*)            what a T looks like, for error messages
//
// Rules: numbers cross as numbers (integers are range-checked and truncated toward zero), bool
// as boolean (nil reads as false), std::string as a Lua string (embedded zeros kept), byte
// arrays (std::vector<uint8_t>) as Lua strings, 64-bit integers as decimal text (an integral
// number is accepted too), enums as numbers, nullptr as nil. Containers, native objects, function
// references and small value tables have their own headers; include engine/lua/LuaValues.h for all.
#include <lua.hpp>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>
#include <vector>

namespace tw {

enum class LuaRead { Ok, WrongType, OutOfRange, Destroyed };

template <class T, class Enable = void>
struct LuaConvert;

// True when T has a conversion (as opposed to a native class reached by pointer or reference).
template <class T>
concept LuaConvertible = requires(lua_State* L, T& out) {
    { LuaConvert<T>::Read(L, 1, out) } -> std::same_as<LuaRead>;
};

// An index that stays valid while values are pushed.
inline int LuaAbsIndex(lua_State* L, int index) {
    return (index > 0 || index <= LUA_REGISTRYINDEX) ? index : lua_gettop(L) + index + 1;
}

// The kind of the value at index for messages: a native class name, or the Lua type name.
std::string LuaDescribe(lua_State* L, int index);

namespace luadetail {
template <class T>
constexpr const char* IntegerName() {
    if constexpr (std::is_signed_v<T>) {
        return sizeof(T) == 1 ? "int8" : sizeof(T) == 2 ? "int16" : sizeof(T) == 4 ? "int32" : "int64";
    } else {
        return sizeof(T) == 1 ? "uint8" : sizeof(T) == 2 ? "uint16" : sizeof(T) == 4 ? "uint32" : "uint64";
    }
}
}  // namespace luadetail

template <>
struct LuaConvert<bool> {
    static void Push(lua_State* L, bool v) { lua_pushboolean(L, v); }
    static LuaRead Read(lua_State* L, int i, bool& out) {
        if (lua_isboolean(L, i)) {
            out = lua_toboolean(L, i) != 0;
            return LuaRead::Ok;
        }
        if (lua_isnoneornil(L, i)) {
            out = false;
            return LuaRead::Ok;
        }
        return LuaRead::WrongType;
    }
    static int MatchCost(lua_State* L, int i) { return lua_isboolean(L, i) ? 0 : -1; }
    static std::string Expected(lua_State*) { return "boolean"; }
};

// Integers up to 32 bits: Lua numbers.
template <class T>
struct LuaConvert<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool> && (sizeof(T) < 8)>> {
    static void Push(lua_State* L, T v) { lua_pushnumber(L, static_cast<lua_Number>(v)); }
    static LuaRead Read(lua_State* L, int i, T& out) {
        lua_Number d = lua_tonumber(L, i);  // 0 for what is not a number: checked only then
        if (d == 0 && !lua_isnumber(L, i)) return LuaRead::WrongType;
        if (!(d >= static_cast<lua_Number>(std::numeric_limits<T>::min()) &&
              d <= static_cast<lua_Number>(std::numeric_limits<T>::max())))
            return LuaRead::OutOfRange;  // NaN lands here too
        out = static_cast<T>(d);
        return LuaRead::Ok;
    }
    static int MatchCost(lua_State* L, int i) { return lua_type(L, i) == LUA_TNUMBER ? 0 : -1; }
    static std::string Expected(lua_State*) { return luadetail::IntegerName<T>(); }
};

// 64-bit integers: decimal text, since a Lua number holds only 53 bits exactly.
template <class T>
struct LuaConvert<T, std::enable_if_t<std::is_integral_v<T> && (sizeof(T) == 8)>> {
    static void Push(lua_State* L, T v) {
        char text[24];
        auto result = std::to_chars(text, text + sizeof text, v);
        lua_pushlstring(L, text, static_cast<size_t>(result.ptr - text));
    }
    static LuaRead Read(lua_State* L, int i, T& out) {
        int type = lua_type(L, i);
        if (type == LUA_TSTRING) {
            size_t size = 0;
            const char* text = lua_tolstring(L, i, &size);
            if (size == 0) return LuaRead::WrongType;
            auto [end, error] = std::from_chars(text, text + size, out);
            if (error == std::errc::result_out_of_range) return LuaRead::OutOfRange;
            if (error != std::errc{} || end != text + size) return LuaRead::WrongType;
            return LuaRead::Ok;
        }
        if (type == LUA_TNUMBER) {
            lua_Number d = lua_tonumber(L, i);
            if (d != std::trunc(d)) return LuaRead::WrongType;
            constexpr lua_Number low = std::is_signed_v<T> ? -9223372036854775808.0 : 0.0;
            constexpr lua_Number high = std::is_signed_v<T> ? 9223372036854775808.0 : 18446744073709551616.0;
            if (!(d >= low && d < high)) return LuaRead::OutOfRange;
            out = static_cast<T>(d);
            return LuaRead::Ok;
        }
        return LuaRead::WrongType;
    }
    static int MatchCost(lua_State* L, int i) {
        int type = lua_type(L, i);
        return type == LUA_TSTRING ? 0 : type == LUA_TNUMBER ? 1 : -1;
    }
    static std::string Expected(lua_State*) {
        return std::string(luadetail::IntegerName<T>()) + " (decimal text)";
    }
};

template <class T>
struct LuaConvert<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static void Push(lua_State* L, T v) { lua_pushnumber(L, static_cast<lua_Number>(v)); }
    static LuaRead Read(lua_State* L, int i, T& out) {
        lua_Number d = lua_tonumber(L, i);
        if (d == 0 && !lua_isnumber(L, i)) return LuaRead::WrongType;
        out = static_cast<T>(d);
        return LuaRead::Ok;
    }
    static int MatchCost(lua_State* L, int i) { return lua_type(L, i) == LUA_TNUMBER ? 0 : -1; }
    static std::string Expected(lua_State*) { return "number"; }
};

template <class T>
struct LuaConvert<T, std::enable_if_t<std::is_enum_v<T>>> {
    using U = std::underlying_type_t<T>;
    static void Push(lua_State* L, T v) { LuaConvert<U>::Push(L, static_cast<U>(v)); }
    static LuaRead Read(lua_State* L, int i, T& out) {
        U raw{};
        LuaRead r = LuaConvert<U>::Read(L, i, raw);
        if (r == LuaRead::Ok) out = static_cast<T>(raw);
        return r;
    }
    static int MatchCost(lua_State* L, int i) { return LuaConvert<U>::MatchCost(L, i); }
    static std::string Expected(lua_State*) { return "enumeration value (number)"; }
};

template <>
struct LuaConvert<std::string> {
    static void Push(lua_State* L, const std::string& v) { lua_pushlstring(L, v.data(), v.size()); }
    static LuaRead Read(lua_State* L, int i, std::string& out) {
        int type = lua_type(L, i);
        size_t size = 0;
        if (type == LUA_TSTRING) {
            const char* text = lua_tolstring(L, i, &size);
            out.assign(text, size);
            return LuaRead::Ok;
        }
        if (type == LUA_TNUMBER) {  // converted on a copy so the argument keeps its kind
            lua_pushvalue(L, i);
            const char* text = lua_tolstring(L, -1, &size);
            out.assign(text, size);
            lua_pop(L, 1);
            return LuaRead::Ok;
        }
        return LuaRead::WrongType;
    }
    static int MatchCost(lua_State* L, int i) {
        int type = lua_type(L, i);
        return type == LUA_TSTRING ? 0 : type == LUA_TNUMBER ? 2 : -1;
    }
    static std::string Expected(lua_State*) { return "string"; }
};

// A view of a Lua string: valid while the value stays on the stack (bound-function arguments).
template <>
struct LuaConvert<std::string_view> {
    static void Push(lua_State* L, std::string_view v) { lua_pushlstring(L, v.data(), v.size()); }
    static LuaRead Read(lua_State* L, int i, std::string_view& out) {
        if (lua_type(L, i) != LUA_TSTRING && lua_type(L, i) != LUA_TNUMBER) return LuaRead::WrongType;
        size_t size = 0;
        const char* text = lua_tolstring(L, i, &size);  // a number argument becomes its text in place
        out = std::string_view(text, size);
        return LuaRead::Ok;
    }
    static int MatchCost(lua_State* L, int i) { return LuaConvert<std::string>::MatchCost(L, i); }
    static std::string Expected(lua_State*) { return "string"; }
};

template <>
struct LuaConvert<const char*> {
    static void Push(lua_State* L, const char* v) {
        if (v) {
            lua_pushstring(L, v);
        } else {
            lua_pushnil(L);
        }
    }
    static LuaRead Read(lua_State* L, int i, const char*& out) {
        std::string_view view;
        LuaRead r = LuaConvert<std::string_view>::Read(L, i, view);
        if (r == LuaRead::Ok) out = view.data();
        return r;
    }
    static int MatchCost(lua_State* L, int i) { return LuaConvert<std::string>::MatchCost(L, i); }
    static std::string Expected(lua_State*) { return "string"; }
};

// Byte arrays: Lua strings of the same bytes.
template <>
struct LuaConvert<std::vector<uint8_t>> {
    static void Push(lua_State* L, const std::vector<uint8_t>& v) {
        lua_pushlstring(L, reinterpret_cast<const char*>(v.data()), v.size());
    }
    static LuaRead Read(lua_State* L, int i, std::vector<uint8_t>& out) {
        if (lua_type(L, i) != LUA_TSTRING) return LuaRead::WrongType;
        size_t size = 0;
        const auto* bytes = reinterpret_cast<const uint8_t*>(lua_tolstring(L, i, &size));
        out.assign(bytes, bytes + size);
        return LuaRead::Ok;
    }
    static int MatchCost(lua_State* L, int i) { return lua_type(L, i) == LUA_TSTRING ? 0 : -1; }
    static std::string Expected(lua_State*) { return "string (bytes)"; }
};

// Push-only view of bytes, to hand a buffer to Lua without copying it into a vector first.
template <>
struct LuaConvert<std::span<const uint8_t>> {
    static void Push(lua_State* L, std::span<const uint8_t> v) {
        lua_pushlstring(L, reinterpret_cast<const char*>(v.data()), v.size());
    }
    static LuaRead Read(lua_State*, int, std::span<const uint8_t>&) { return LuaRead::WrongType; }
    static int MatchCost(lua_State*, int) { return -1; }
    static std::string Expected(lua_State*) { return "string (bytes)"; }
};

template <>
struct LuaConvert<std::nullptr_t> {
    static void Push(lua_State* L, std::nullptr_t) { lua_pushnil(L); }
    static LuaRead Read(lua_State* L, int i, std::nullptr_t&) {
        return lua_isnoneornil(L, i) ? LuaRead::Ok : LuaRead::WrongType;
    }
    static int MatchCost(lua_State* L, int i) { return lua_isnoneornil(L, i) ? 0 : -1; }
    static std::string Expected(lua_State*) { return "nil"; }
};

// Pushes any convertible value; string literals and character arrays push as strings.
template <class T>
void LuaPush(lua_State* L, const T& value) {
    if constexpr (std::is_array_v<T>) {
        LuaConvert<const char*>::Push(L, value);
    } else {
        LuaConvert<std::remove_cv_t<T>>::Push(L, value);
    }
}

}  // namespace tw
