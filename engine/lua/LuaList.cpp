/*
 * Lets scripts work on an engine object's list through a userdata proxy that holds a reference to
 * the holder and a pointer to the list's LuaListKind. The metamethods check that the holder still
 * lives, turn Lua's 1-based keys into 0-based positions and do the typed work through the kind's
 * function pointers. LuaAssignList replaces a whole list from a table or another proxy.
 */
#include "engine/lua/LuaList.h"

#include <cmath>
#include <new>

namespace tw {

namespace {

// Only the address matters: it is the registry key of the shared metatable.
const char kListMetaKey = 0;

struct ListProxy {
    Ref<Object> holder;
    // Not owned: the kind must outlive each proxy that points to it.
    const LuaListKind* kind = nullptr;
};

ListProxy& ProxyAt(lua_State* L, int index) {
    // The cast checks nothing, so the slot must already be known to hold a proxy; ToProxy tests
    // the metatable first.
    return *static_cast<ListProxy*>(lua_touserdata(L, index));
}

Object* LiveHolder(lua_State* L, ListProxy& proxy) {
    Object* holder = proxy.holder.Get();
    if (!holder) LuaRaise(L, proxy.kind->qualified + ": the object holding the list has been destroyed");
    return holder;
}

// The 0-based position of an integer key, or -1 for any other key.
long long Position(lua_State* L, int index) {
    // The type is tested directly because lua_tonumber would also accept the string "2".
    if (lua_type(L, index) != LUA_TNUMBER) return -1;
    lua_Number n = lua_tonumber(L, index);
    // Rejects 2.5, NaN and infinity; the upper bound keeps the cast within long long. Key 3 gives
    // position 2.
    if (n != std::floor(n) || n < 1 || n > 1e15) return -1;
    return static_cast<long long>(n) - 1;
}

int ListIndex(lua_State* L) {
    ListProxy& proxy = ProxyAt(L, 1);
    Object* holder = LiveHolder(L, proxy);
    long long k = Position(L, 2);
    if (k < 0 || static_cast<size_t>(k) >= proxy.kind->size(holder)) {
        lua_pushnil(L);
        return 1;
    }
    proxy.kind->push(L, holder, static_cast<size_t>(k));
    return 1;
}

void SetEntry(lua_State* L, Object* holder, const LuaListKind& kind, long long k, int valueIndex) {
    size_t size = kind.size(holder);
    // k == size is let through as an append. With 3 entries, key 4 appends, while key 5 gives k =
    // 4 and raises.
    if (k < 0 || static_cast<size_t>(k) > size) {
        // lua_tostring converts a number in place, so it works on a copy of the key, which must be
        // in slot 2.
        lua_pushvalue(L, 2);
        std::string key = lua_tostring(L, -1) ? lua_tostring(L, -1) : luaL_typename(L, 2);
        lua_pop(L, 1);
        LuaRaise(L, kind.qualified + ": index " + key + " is outside the list (1 to " + std::to_string(size + 1) +
                        ", " + std::to_string(size + 1) + " appends)");
    }
    LuaRead r = kind.set(L, holder, static_cast<size_t>(k), valueIndex);
    if (r != LuaRead::Ok) {
        LuaRaise(L, kind.qualified + ": an entry must be a " + kind.element + " or false, got " +
                        LuaDescribe(L, valueIndex) + (r == LuaRead::Destroyed ? " (destroyed)" : ""));
    }
}

int ListNewIndex(lua_State* L) {
    ListProxy& proxy = ProxyAt(L, 1);
    SetEntry(L, LiveHolder(L, proxy), *proxy.kind, Position(L, 2), 3);
    return 0;
}

int ListLen(lua_State* L) {
    ListProxy& proxy = ProxyAt(L, 1);
    lua_pushnumber(L, static_cast<lua_Number>(proxy.kind->size(LiveHolder(L, proxy))));
    return 1;
}

int ListToString(lua_State* L) {
    ListProxy& proxy = ProxyAt(L, 1);
    Object* holder = proxy.holder.Get();
    // A destroyed holder is reported as text here rather than raised, so the proxy can still be
    // printed.
    if (!holder) {
        lua_pushfstring(L, "%s (destroyed)", proxy.kind->qualified.c_str());
    } else {
        lua_pushfstring(L, "%s: list of %d", proxy.kind->qualified.c_str(),
                        static_cast<int>(proxy.kind->size(holder)));
    }
    return 1;
}

int ListGc(lua_State* L) {
    // Lua frees the block itself; only the destructor is run, to end the Ref that placement new
    // created.
    ProxyAt(L, 1).~ListProxy();
    return 0;
}

void PushListMeta(lua_State* L) {
    lua_pushlightuserdata(L, const_cast<char*>(&kListMetaKey));
    lua_rawget(L, LUA_REGISTRYINDEX);
    // The metatable is built once per Lua state; both paths leave it on top of the stack.
    if (lua_istable(L, -1)) return;
    lua_pop(L, 1);
    lua_createtable(L, 0, 6);
    lua_pushcfunction(L, ListIndex);
    lua_setfield(L, -2, "__index");
    lua_pushcfunction(L, ListNewIndex);
    lua_setfield(L, -2, "__newindex");
    lua_pushcfunction(L, ListLen);
    lua_setfield(L, -2, "__len");
    lua_pushcfunction(L, ListToString);
    lua_setfield(L, -2, "__tostring");
    lua_pushcfunction(L, ListGc);
    lua_setfield(L, -2, "__gc");
    // Makes getmetatable return "list" in scripts and setmetatable raise. The C API still sees the
    // real table, which ToProxy compares.
    lua_pushliteral(L, "list");
    lua_setfield(L, -2, "__metatable");
    lua_pushlightuserdata(L, const_cast<char*>(&kListMetaKey));
    lua_pushvalue(L, -2);
    lua_rawset(L, LUA_REGISTRYINDEX);
}

ListProxy* ToProxy(lua_State* L, int index) {
    // lua_getmetatable pushes nothing when there is no metatable, so this return has nothing to
    // pop.
    if (!lua_isuserdata(L, index) || !lua_getmetatable(L, index)) return nullptr;
    PushListMeta(L);
    bool same = lua_rawequal(L, -1, -2) != 0;
    lua_pop(L, 2);
    return same ? &ProxyAt(L, index) : nullptr;
}

}  // namespace

void LuaPushList(lua_State* L, Object* holder, const LuaListKind& kind) {
    void* memory = lua_newuserdata(L, sizeof(ListProxy));
    // The proxy is constructed before the metatable is attached, so __gc cannot run on raw memory.
    // Each call makes a new userdata and there is no __eq, so two proxies of one list compare
    // unequal in Lua.
    new (memory) ListProxy{Ref<Object>(holder), &kind};
    PushListMeta(L);
    lua_setmetatable(L, -2);
}

void LuaAssignList(lua_State* L, Object* holder, const LuaListKind& kind, int index) {
    index = LuaAbsIndex(L, index);
    if (ListProxy* other = ToProxy(L, index)) {
        // Another list of the same kind: its entries, read before this list changes.
        Object* from = LiveHolder(L, *other);
        // Kinds are compared by address, so two lists with the same element class still differ if
        // their LuaListKind objects do.
        if (other->kind != &kind) LuaRaise(L, kind.qualified + ": a list of another kind cannot be assigned");
        // Assigning a list to itself changes nothing.
        if (from == holder) return;
        size_t n = kind.size(from);
        lua_createtable(L, static_cast<int>(n), 0);
        for (size_t k = 0; k < n; ++k) {
            kind.push(L, from, k);
            lua_rawseti(L, -2, static_cast<int>(k + 1));
        }
        // The snapshot is a plain table, so this second call takes the table path below and goes
        // no deeper.
        LuaAssignList(L, holder, kind, -1);
        lua_pop(L, 1);
        return;
    }
    if (!lua_istable(L, index)) {
        LuaRaise(L, "bad value for '" + kind.qualified + "' (a table of " + kind.element + " or false expected, got " +
                        LuaDescribe(L, index) + ")");
    }
    // false counts as an entry, so {a, false, b} has length 3; a nil hole can make the length stop
    // early.
    size_t n = lua_objlen(L, index);
    // Every entry is checked before the list changes, so a bad table leaves it as it was.
    for (size_t k = 1; k <= n; ++k) {
        lua_rawgeti(L, index, static_cast<int>(k));
        LuaRead r = kind.check(L, lua_gettop(L));
        if (r != LuaRead::Ok) {
            // The description is taken while the entry is still on the stack.
            std::string given = LuaDescribe(L, -1);
            lua_pop(L, 1);
            LuaRaise(L, kind.qualified + ": entry " + std::to_string(k) + " must be a " + kind.element +
                            " or false, got " + given + (r == LuaRead::Destroyed ? " (destroyed)" : ""));
        }
        lua_pop(L, 1);
    }
    kind.resize(holder, 0);
    for (size_t k = 1; k <= n; ++k) {
        lua_rawgeti(L, index, static_cast<int>(k));
        // The list starts empty, so k - 1 equals its size each time and set appends. Its status is
        // not read, because check has already accepted these entries.
        kind.set(L, holder, k - 1, lua_gettop(L));
        lua_pop(L, 1);
    }
}

}  // namespace tw
