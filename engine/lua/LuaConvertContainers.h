/*
 * Converts containers between C++ and Lua, leaving each element to LuaConvert and LuaPush of its
 * own type, so nested containers convert recursively. Push builds a new table (or nil for an empty
 * optional), so a script works on a copy. Read reports a LuaRead status to its caller. MatchCost
 * rates an argument without converting it, and Expected gives the type text for messages.
 */
#pragma once
// Containers as Lua tables: std::vector<T> and std::array<T, N> as sequences (1-based),
// std::map<K, V> as keyed tables, std::optional<T> as nil or the value.
// (std::vector<uint8_t> is a byte array and crosses as a string, see LuaConvert.h.)
#include <array>
#include <map>
#include <optional>

#include "engine/lua/LuaConvert.h"
#include "engine/lua/LuaStackCheck.h"

namespace tw {

namespace luadetail {
// Reads the sequence at index into out (cleared first); fails on the first bad element.
template <class T, class Add>
LuaRead ReadSequence(lua_State* L, int index, size_t expectedSize, Add add) {
    TW_LUA_STACK_GUARD(L, 0);
    if (!lua_istable(L, index)) return LuaRead::WrongType;
    // Pushing an element shifts relative indexes: -1 would then name the element instead of the
    // table.
    index = LuaAbsIndex(L, index);
    size_t size = lua_objlen(L, index);
    // SIZE_MAX accepts any length. A std::array passes N, so with N = 3 a table of 2 or 4 entries
    // fails before any element is read.
    if (expectedSize != SIZE_MAX && size != expectedSize) return LuaRead::WrongType;
    for (size_t k = 1; k <= size; ++k) {
        lua_rawgeti(L, index, static_cast<int>(k));
        T element{};
        LuaRead r = LuaConvert<T>::Read(L, -1, element);
        lua_pop(L, 1);
        if (r != LuaRead::Ok) return r;
        // Lua's entry 1 becomes position 0. When a later element fails, the ones before it have
        // already been handed over.
        add(k - 1, std::move(element));
    }
    return LuaRead::Ok;
}
}  // namespace luadetail

template <class T>
struct LuaConvert<std::vector<T>, std::enable_if_t<!std::is_same_v<T, uint8_t>>> {
    static void Push(lua_State* L, const std::vector<T>& v) {
        TW_LUA_STACK_GUARD(L, 1);
        lua_createtable(L, static_cast<int>(v.size()), 0);
        for (size_t k = 0; k < v.size(); ++k) {
            LuaPush<T>(L, v[k]);
            lua_rawseti(L, -2, static_cast<int>(k + 1));
        }
    }
    static LuaRead Read(lua_State* L, int i, std::vector<T>& out) {
        // ReadSequence only adds, so the old contents are dropped here; after a failure out holds
        // the entries before the bad one.
        out.clear();
        return luadetail::ReadSequence<T>(L, i, SIZE_MAX,
                                          [&](size_t, T&& e) { out.push_back(std::move(e)); });
    }
    // Elements are not inspected, so one table costs 0 both for a vector of numbers and for a
    // vector of strings.
    static int MatchCost(lua_State* L, int i) { return lua_istable(L, i) ? 0 : -1; }
    static std::string Expected(lua_State* L) { return "table of " + LuaConvert<T>::Expected(L); }
};

template <class T, size_t N>
struct LuaConvert<std::array<T, N>> {
    static void Push(lua_State* L, const std::array<T, N>& v) {
        lua_createtable(L, static_cast<int>(N), 0);
        for (size_t k = 0; k < N; ++k) {
            LuaPush<T>(L, v[k]);
            lua_rawseti(L, -2, static_cast<int>(k + 1));
        }
    }
    static LuaRead Read(lua_State* L, int i, std::array<T, N>& out) {
        return luadetail::ReadSequence<T>(L, i, N, [&](size_t k, T&& e) { out[k] = std::move(e); });
    }
    static int MatchCost(lua_State* L, int i) { return lua_istable(L, i) ? 0 : -1; }
    static std::string Expected(lua_State* L) {
        return "table of " + std::to_string(N) + " " + LuaConvert<T>::Expected(L);
    }
};

template <class K, class V>
struct LuaConvert<std::map<K, V>> {
    static void Push(lua_State* L, const std::map<K, V>& m) {
        TW_LUA_STACK_GUARD(L, 1);
        lua_createtable(L, 0, static_cast<int>(m.size()));
        for (const auto& [key, value] : m) {
            LuaPush<K>(L, key);
            LuaPush<V>(L, value);
            lua_rawset(L, -3);
        }
    }
    static LuaRead Read(lua_State* L, int i, std::map<K, V>& out) {
        TW_LUA_STACK_GUARD(L, 0);
        if (!lua_istable(L, i)) return LuaRead::WrongType;
        i = LuaAbsIndex(L, i);
        out.clear();
        lua_pushnil(L);
        // lua_next takes the key on top and pushes the next key and value, so a successful round
        // must leave just the key on the stack.
        while (lua_next(L, i) != 0) {
            K key{};
            V value{};
            // The key is read from a copy: reading a number key as text must not change it under lua_next.
            lua_pushvalue(L, -2);
            LuaRead r = LuaConvert<K>::Read(L, -1, key);
            lua_pop(L, 1);
            if (r == LuaRead::Ok) r = LuaConvert<V>::Read(L, -1, value);
            lua_pop(L, 1);
            if (r != LuaRead::Ok) {
                // The key goes too, since no further lua_next call will take it.
                lua_pop(L, 1);
                return r;
            }
            // When two Lua keys convert to the same K, the first one met stays, and lua_next
            // promises no order.
            out.emplace(std::move(key), std::move(value));
        }
        return LuaRead::Ok;
    }
    static int MatchCost(lua_State* L, int i) { return lua_istable(L, i) ? 0 : -1; }
    static std::string Expected(lua_State* L) {
        return "table of " + LuaConvert<K>::Expected(L) + " to " + LuaConvert<V>::Expected(L);
    }
};

template <class T>
struct LuaConvert<std::optional<T>> {
    static void Push(lua_State* L, const std::optional<T>& v) {
        if (v) {
            LuaPush<T>(L, *v);
        } else {
            lua_pushnil(L);
        }
    }
    static LuaRead Read(lua_State* L, int i, std::optional<T>& out) {
        if (lua_isnoneornil(L, i)) {
            out.reset();
            return LuaRead::Ok;
        }
        T value{};
        LuaRead r = LuaConvert<T>::Read(L, i, value);
        // A failed read leaves out with its earlier value.
        if (r == LuaRead::Ok) out = std::move(value);
        return r;
    }
    static int MatchCost(lua_State* L, int i) {
        // nil or an absent argument matches at cost 1, behind a match that costs 0.
        return lua_isnoneornil(L, i) ? 1 : LuaConvert<T>::MatchCost(L, i);
    }
    static std::string Expected(lua_State* L) { return LuaConvert<T>::Expected(L) + " or nil"; }
};

}  // namespace tw
