/*
 * Creates, recognises and compares the userdata boxes that stand for C++ objects in Lua.
 * LuaPushBox builds a box or reuses one from a registry cache keyed by object address; LuaToBox
 * recognises a box by a mark in its metatable, and most other functions here start from it.
 * Casting, match costs and null tests walk the base chain of LuaClassInfo from the box's class
 * upwards. Whether the object still exists is asked through LuaBox::Live, so a destroyed object
 * keeps a readable class but yields no pointer.
 */
#include "engine/lua/LuaNative.h"

#include <cxxabi.h>

#include <cstdlib>
#include <new>

#include "engine/lua/LuaClassRegistry.h"
#include "engine/lua/LuaInternal.h"
#include "engine/lua/LuaLog.h"

namespace tw {

namespace {
std::string Demangle(const char* name) {
    int status = 0;
    char* text = abi::__cxa_demangle(name, nullptr, nullptr, &status);
    std::string out = (status == 0 && text) ? text : name;
    // The demangler allocates with malloc, so the text is freed here after copying; on failure it
    // is null, which free accepts.
    std::free(text);
    return out;
}
}  // namespace

bool LuaClassInfo::DerivesFrom(const LuaClassInfo* other) const {
    for (const LuaClassInfo* c = this; c; c = c->base) {
        if (c == other) return true;
    }
    return false;
}

const LuaClassInfo* LuaFindClass(lua_State* L, std::type_index type) {
    return LuaClassRegistry::Of(L).Find(type);
}

const LuaClassInfo* LuaFindObjectClass(lua_State* L, Object* object) {
    return LuaClassRegistry::Of(L).FindForObject(object);
}

LuaBox* LuaToBox(lua_State* L, int index) {
    if (lua_type(L, index) != LUA_TUSERDATA) return nullptr;
    void* data = lua_touserdata(L, index);
    // The index is last used here, before anything is pushed, so negative indices work too.
    if (!lua_getmetatable(L, index)) return nullptr;
    lua_pushlightuserdata(L, &luainternal::kBoxClassKey);
    lua_rawget(L, -2);
    // The mark sits under the address of a private key, so userdata of other libraries, whose
    // metatables lack it, is turned down before its memory is read as a LuaBox.
    bool ours = lua_islightuserdata(L, -1);
    lua_pop(L, 2);
    return ours ? static_cast<LuaBox*>(data) : nullptr;
}

void* LuaCastBox(const LuaBox& box, const LuaClassInfo* target, int* steps) {
    void* ptr = box.Live();
    if (!ptr) return nullptr;
    int count = 0;
    const LuaClassInfo* c = box.cls;
    // The pointer is converted one level at a time, because a base subobject may lie at another
    // address. A target two levels up gives 2 steps, the box's own class 0; running out of bases
    // means target is no ancestor.
    for (; c && c != target; c = c->base, ++count) ptr = c->toBase(ptr);
    if (!c) return nullptr;
    if (steps) *steps = count;
    return ptr;
}

void LuaPushBox(lua_State* L, const LuaClassInfo* cls, void* ptr, const void* identity, Ref<Object> object,
                std::shared_ptr<void> owner) {
    LuaClassRegistry& registry = LuaClassRegistry::Of(L);
    lua_rawgeti(L, LUA_REGISTRYINDEX, registry.BoxCache());
    int cache = lua_gettop(L);
    lua_pushlightuserdata(L, const_cast<void*>(identity));
    lua_rawget(L, cache);
    if (auto* cached = static_cast<LuaBox*>(lua_touserdata(L, -1))) {
        // Shared objects must have the same owner pointer. For an engine object the cached one
        // must still be alive, so a stale box is not reused when a new object gets the old
        // address.
        bool sameHolder =
            owner ? cached->owner.get() == owner.get() : (!cached->owner && cached->object.Get());
        if (cached->cls == cls && cached->ptr == ptr && sameHolder) {
            lua_remove(L, cache);
            return;
        }
    }
    lua_pop(L, 1);
    void* memory = lua_newuserdata(L, sizeof(LuaBox));
    // Built in place, since Lua provides only raw memory; BoxGc runs the matching destructor.
    auto* box = new (memory) LuaBox();
    box->cls = cls;
    box->ptr = ptr;
    box->identity = identity;
    box->object = std::move(object);
    box->owner = std::move(owner);
    lua_rawgeti(L, LUA_REGISTRYINDEX, cls->metatable);
    lua_setmetatable(L, -2);
    lua_pushlightuserdata(L, const_cast<void*>(identity));
    lua_pushvalue(L, -2);
    // Overwrites the entry for this address, so the newest box is the one found next time.
    // Removing the cache table then leaves just the box on the stack.
    lua_rawset(L, cache);
    lua_remove(L, cache);
}

void LuaPushUnregistered(lua_State* L, const std::type_info& type) {
    LogLuaError("Lua: no class is registered for the C++ type " + Demangle(type.name()) + "; pushed nil");
    lua_pushnil(L);
}

int LuaNativeMatchCost(lua_State* L, int index, std::type_index type, bool nilAllowed) {
    // Nil costs 1 where allowed, so an exact class match at 0 beats it.
    if (lua_isnoneornil(L, index)) return nilAllowed ? 1 : -1;
    LuaBox* box = LuaToBox(L, index);
    const LuaClassInfo* target = box ? LuaFindClass(L, type) : nullptr;
    if (!target || !box->cls) return -1;
    int steps = 0;
    // The cost is the distance to the base: 0 for the class itself, 2 for a grandparent. Only the
    // class is checked, so a box of a destroyed object still matches.
    for (const LuaClassInfo* c = box->cls; c; c = c->base, ++steps) {
        if (c == target) return steps;
    }
    return -1;
}

std::string LuaClassName(lua_State* L, std::type_index type) {
    const LuaClassInfo* cls = LuaFindClass(L, type);
    return cls ? cls->name : Demangle(type.name());
}

std::string LuaDescribe(lua_State* L, int index) {
    if (lua_isnone(L, index)) return "no value";
    if (LuaBox* box = LuaToBox(L, index); box && box->cls) return box->cls->name;
    return luaL_typename(L, index);
}

namespace luainternal {

int BoxEq(lua_State* L) {
    LuaBox* a = LuaToBox(L, 1);
    LuaBox* b = LuaToBox(L, 2);
    // Like handles: identity of live objects, and every destroyed object equals every other.
    const void* left = a && a->Live() ? a->identity : nullptr;
    const void* right = b && b->Live() ? b->identity : nullptr;
    // Destroyed objects both give null and so compare equal; the test of a and b keeps two values
    // that are not boxes from doing the same.
    lua_pushboolean(L, a && b && left == right);
    return 1;
}

int BoxGc(lua_State* L) {
    auto* box = static_cast<LuaBox*>(lua_touserdata(L, 1));
    if (!box) return 0;
    box->~LuaBox();
    new (box) LuaBox();  // an emptied box reads as destroyed should a finaliser revive it
    return 0;
}

int BoxToString(lua_State* L) {
    LuaBox* box = LuaToBox(L, 1);
    const char* name = box && box->cls ? box->cls->name.c_str() : "object";
    if (box && box->Live()) {
        lua_pushfstring(L, "%s: %p", name, box->identity);
    } else {
        lua_pushfstring(L, "%s (destroyed)", name);
    }
    return 1;
}

int IsNull(lua_State* L) {
    if (lua_isnoneornil(L, 1)) {
        lua_pushboolean(L, 1);
        return 1;
    }
    LuaBox* box = LuaToBox(L, 1);
    bool gone = box && !box->Live();
    if (box && !gone) {
        void* p = box->ptr;
        // The nearest class with an isNull test decides, and p is converted at each step so that
        // the test gets a pointer of its own type. With no such test, a live box is not null.
        for (const LuaClassInfo* c = box->cls; c; c = c->base) {
            if (c->isNull) {
                gone = c->isNull(p);
                break;
            }
            if (c->base) p = c->toBase(p);
        }
    }
    lua_pushboolean(L, gone);
    return 1;
}

std::string KeyText(lua_State* L, int index) {
    if (lua_type(L, index) == LUA_TSTRING || lua_type(L, index) == LUA_TNUMBER) {
        // Works on a copy because lua_tostring turns a number into a string in place, which would
        // upset lua_next if the value were a key being traversed.
        lua_pushvalue(L, index);
        std::string text = lua_tostring(L, -1);
        lua_pop(L, 1);
        return text;
    }
    return std::string("(") + luaL_typename(L, index) + ")";
}

}  // namespace luainternal

}  // namespace tw
