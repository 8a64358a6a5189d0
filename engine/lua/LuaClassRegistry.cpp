/*
 * Turns C++ class registrations into Lua tables and metatables, and answers the reads, writes and
 * calls scripts make on them. Declare builds a class's tables, linked to those of its base, which
 * must therefore be declared first. The Add calls then store closures, constants and accessor
 * pointers there and note the same entry in the catalogue. Objects reach scripts as boxes served
 * by InstanceIndex and InstanceNewIndex; class tables are proxies served by StaticIndex,
 * StaticNewIndex and Construct. Lua holds raw pointers to the records this registry owns, so it
 * must outlive the scripts that use them.
 */
#include "engine/lua/LuaClassRegistry.h"

#include <cstdio>

#include "engine/lua/LuaErrors.h"
#include "engine/lua/LuaInternal.h"
#include "engine/lua/LuaLog.h"
#include "engine/lua/LuaStackCheck.h"
#include "engine/lua/LuaState.h"

namespace tw {

using namespace luainternal;

namespace {

// The class pointer was stored as light userdata by Declare. The record is held by unique_ptr, so
// its address stays the same while more classes are added.
const LuaClassInfo* UpvalueClass(lua_State* L, int n) {
    return static_cast<const LuaClassInfo*>(lua_touserdata(L, lua_upvalueindex(n)));
}

void PushRef(lua_State* L, int ref) {
    lua_rawgeti(L, LUA_REGISTRYINDEX, ref);
}

// Pushes t[key] for the table ref (its fallback chain included); key at keyIndex.
void GetIn(lua_State* L, int ref, int keyIndex) {
    // The guard's number is the net change of the stack: one value is left, the result, after the
    // table under it is removed.
    TW_LUA_STACK_GUARD(L, 1);
    PushRef(L, ref);
    lua_pushvalue(L, keyIndex);
    lua_gettable(L, -2);
    lua_remove(L, -2);
}

// Null means there is no usable accessor here, not that the name is unknown. A read-only property
// stores false in the setters table, which ends the walk up the chain but is not light userdata,
// so it also gives null. InstanceNewIndex then asks the getters to tell read-only from missing.
LuaAccessor* AccessorIn(lua_State* L, int ref, int keyIndex) {
    TW_LUA_STACK_GUARD(L, 0);
    GetIn(L, ref, keyIndex);
    auto* accessor = lua_islightuserdata(L, -1) ? static_cast<LuaAccessor*>(lua_touserdata(L, -1)) : nullptr;
    lua_pop(L, 1);
    return accessor;
}

// With raw set, only the table itself is asked. That is needed for a class's statics, whose
// __index is StaticIndex: a plain get would run getters and log warnings just to test a name. The
// chained instance tables are asked without raw, so that base members count.
bool HasIn(lua_State* L, int ref, int keyIndex, bool raw) {
    TW_LUA_STACK_GUARD(L, 0);
    PushRef(L, ref);
    lua_pushvalue(L, keyIndex);
    if (raw) {
        lua_rawget(L, -2);
    } else {
        lua_gettable(L, -2);
    }
    bool found = !lua_isnil(L, -1);
    lua_pop(L, 2);
    return found;
}

// Box __index (box, key); upvalues: members, getters.
int InstanceIndex(lua_State* L) {
    lua_pushvalue(L, 2);
    // The members table chains to the base's, so this one lookup covers inherited methods. Members
    // come before getters, so a method hides a property of the same name.
    lua_gettable(L, lua_upvalueindex(1));
    if (!lua_isnil(L, -1)) return 1;
    lua_pop(L, 1);
    lua_pushvalue(L, 2);
    lua_gettable(L, lua_upvalueindex(2));
    if (lua_islightuserdata(L, -1)) {
        auto* accessor = static_cast<LuaAccessor*>(lua_touserdata(L, -1));
        // Back to (box, key) before the getter runs, the same stack Lua handed to this function.
        lua_pop(L, 1);
        return accessor->Get(L);
    }
    LuaClassRegistry& registry = LuaClassRegistry::Of(L);
    // The type test comes before lua_tostring because that call would turn a number key into a
    // string in place. Reads such as obj[1] therefore give nil without a warning.
    if (registry.WarnsUnknownMembers() && lua_type(L, 2) == LUA_TSTRING) {
        if (LuaBox* box = LuaToBox(L, 1); box && box->cls)
            registry.WarnUnknownMember(*box->cls, lua_tostring(L, 2), false);
    }
    lua_pushnil(L);
    return 1;
}

// Box __newindex (box, key, value); upvalue: the class.
int InstanceNewIndex(lua_State* L) {
    // Runs for every write to a box, since a userdata has no fields of its own for Lua to assign.
    const LuaClassInfo* cls = UpvalueClass(L, 1);
    if (LuaAccessor* accessor = AccessorIn(L, cls->setters, 2)) {
        accessor->Set(L);
        return 0;
    }
    std::string member = cls->name + "." + KeyText(L, 2);
    // No setter was found, so the name is either readable or unknown, and the message says which.
    // Methods count as read-only too: a script cannot replace one through an object.
    if (HasIn(L, cls->getters, 2, false) || HasIn(L, cls->members, 2, false))
        LuaRaise(L, member + " is read-only");
    LuaRaise(L, cls->name + " has no member '" + KeyText(L, 2) + "'");
}

// __index of a class's statics table (statics, key); upvalue: the class. Misses walk the bases'
// statics and static getters, so a miss is known (and can be reported) at the class a script named.
int StaticIndex(lua_State* L) {
    const LuaClassInfo* cls = UpvalueClass(L, 1);
    for (const LuaClassInfo* c = cls; c; c = c->base) {
        // Lua calls this function only after a raw miss in the class's own statics, so that table
        // is skipped. For a class D with base B the order is D's static getters, B's statics, then
        // B's static getters.
        if (c != cls) {
            PushRef(L, c->statics);
            lua_pushvalue(L, 2);
            // A raw get keeps B's own StaticIndex from running, which would do the rest of the
            // walk a second time and warn in B's name instead of the class the script used.
            lua_rawget(L, -2);
            if (!lua_isnil(L, -1)) return 1;
            lua_pop(L, 2);
        }
        if (LuaAccessor* accessor = AccessorIn(L, c->staticGetters, 2)) return accessor->Get(L);
    }
    LuaClassRegistry& registry = LuaClassRegistry::Of(L);
    if (registry.WarnsUnknownMembers() && lua_type(L, 2) == LUA_TSTRING)
        registry.WarnUnknownMember(*cls, lua_tostring(L, 2), true);
    lua_pushnil(L);
    return 1;
}

// Class table __newindex (class, key, value); upvalue: the class.
int StaticNewIndex(lua_State* L) {
    const LuaClassInfo* cls = UpvalueClass(L, 1);
    // Every setter up the chain is tried before anything is reported. The static setter tables are
    // not linked to one another, so the loop does the walk that the instance tables get from their
    // metatables.
    for (const LuaClassInfo* c = cls; c; c = c->base) {
        PushRef(L, c->staticSetters);
        lua_pushvalue(L, 2);
        lua_rawget(L, -2);
        auto* accessor =
            lua_islightuserdata(L, -1) ? static_cast<LuaAccessor*>(lua_touserdata(L, -1)) : nullptr;
        lua_pop(L, 2);
        if (accessor) {
            accessor->Set(L);
            return 0;
        }
    }
    // Reached when no class in the chain has a setter for the key. Constants and static functions
    // live in statics and properties without a setter in staticGetters, so a hit in either one
    // means read-only.
    for (const LuaClassInfo* c = cls; c; c = c->base) {
        if (HasIn(L, c->staticGetters, 2, true) || HasIn(L, c->statics, 2, true)) {
            LuaRaise(L, cls->name + "." + KeyText(L, 2) + " is read-only");
        }
    }
    LuaRaise(L, cls->name + " has no static member '" + KeyText(L, 2) + "'");
}

// Class table __call (class, ...); upvalue: the class.
int Construct(lua_State* L) {
    const LuaClassInfo* cls = UpvalueClass(L, 1);
    if (!cls->constructor) LuaRaise(L, cls->name + " has no constructor");
    // __call passes the class table as first argument. Removing it makes Class(a, b) look the same
    // to the overloads as Class.New(a, b).
    lua_remove(L, 1);
    return DispatchSet(L, cls->constructor);
}

int ClassToString(lua_State* L) {
    lua_pushfstring(L, "class %s", UpvalueClass(L, 1)->name.c_str());
    return 1;
}

}  // namespace

// Writes the value as Lua source text, for the catalogue: 8192 gives 8192, 0.1 gives 0.1, and a
// string comes out quoted. Values with no literal form, such as tables and functions, give their
// type name.
std::string LuaValueText(lua_State* L, int index) {
    switch (lua_type(L, index)) {
        case LUA_TNUMBER: {
            char number[32];
            std::snprintf(number, sizeof number, "%.14g", lua_tonumber(L, index));
            return number;
        }
        case LUA_TBOOLEAN: return lua_toboolean(L, index) ? "true" : "false";
        case LUA_TNIL: return "nil";
        case LUA_TSTRING: {
            size_t size = 0;
            const char* text = lua_tolstring(L, index, &size);
            std::string out = "\"";
            // The loop goes by length, not by terminator, so a string with zero bytes inside is
            // written whole.
            for (size_t k = 0; k < size; ++k) {
                char c = text[k];
                if (c == '"' || c == '\\') {
                    out += '\\';
                    out += c;
                } else if (c == '\n') {
                    // Both bytes of the escape are written, a backslash and an n, so the text
                    // stays on one line.
                    out += "\\n";
                } else if (static_cast<unsigned char>(c) < 0x20) {
                    char escaped[8];
                    // Three digits are always written, because Lua reads up to three after a
                    // backslash: a tab followed by "1" becomes \0091, while \91 would be read as
                    // one other character. The unsigned cast keeps UTF-8 bytes, negative where
                    // char is signed, out of this branch.
                    std::snprintf(escaped, sizeof escaped, "\\%03d", static_cast<unsigned char>(c));
                    out += escaped;
                } else {
                    out += c;
                }
            }
            return out + "\"";
        }
        default: return luaL_typename(L, index);
    }
}

// Null for a plain table as well as for a value that is no table. The C call reads the real
// metatable even though __metatable hides it from scripts, and the class pointer sits there under
// the address of kTableClassKey, a key no string can match.
const LuaClassInfo* LuaClassOfTable(lua_State* L, int index) {
    if (!lua_istable(L, index) || !lua_getmetatable(L, index)) return nullptr;
    lua_pushlightuserdata(L, &kTableClassKey);
    lua_rawget(L, -2);
    auto* cls = static_cast<const LuaClassInfo*>(lua_touserdata(L, -1));
    lua_pop(L, 2);
    return cls;
}

namespace {

// obj:IsA(classTableOrName)
int IsA(lua_State* L) {
    LuaBox* box = LuaToBox(L, 1);
    if (!box)
        LuaRaise(L, "IsA: needs an object as self, got " + LuaDescribe(L, 1) + " (call methods with ':')");
    // A name not registered, or a table that is no class, leaves this null, and IsA answers false
    // instead of raising an error.
    const LuaClassInfo* target = nullptr;
    if (lua_type(L, 2) == LUA_TSTRING) {
        target = LuaClassRegistry::Of(L).FindByName(lua_tostring(L, 2));
    } else if (lua_istable(L, 2) && lua_getmetatable(L, 2)) {
        lua_pushlightuserdata(L, &kTableClassKey);
        lua_rawget(L, -2);
        target = static_cast<const LuaClassInfo*>(lua_touserdata(L, -1));
        lua_pop(L, 2);
    }
    lua_pushboolean(L, box->cls && target && box->cls->DerivesFrom(target));
    return 1;
}

// obj:Equals(other): the engine's equality, nil included. Lua never calls __eq against nil, so
// `obj == nil` is false for a box a script holds even once its object is destroyed; Equals is
// true then: a destroyed object equals nil (and every other destroyed object), a live one equals
// only a box of the same object.
int Equals(lua_State* L) {
    LuaBox* self = LuaToBox(L, 1);
    if (!self)
        LuaRaise(L, "Equals: needs an object as self, got " + LuaDescribe(L, 1) + " (call methods with ':')");
    const void* left = self->Live() ? self->identity : nullptr;
    if (lua_isnoneornil(L, 2)) {
        lua_pushboolean(L, left == nullptr);
        return 1;
    }
    LuaBox* other = LuaToBox(L, 2);
    const void* right = other && other->Live() ? other->identity : nullptr;
    // The test of other matters for a destroyed self: a number or a plain table also gives a null
    // right side, and without the test it would count as equal.
    lua_pushboolean(L, other && left == right);
    return 1;
}

void SetField(lua_State* L, int table, const char* name) {  // table[name] = top (popped)
    lua_setfield(L, table, name);
}

}  // namespace

LuaClassRegistry::LuaClassRegistry(lua_State* L) : _L(L) {
    lua_newtable(L);
    lua_newtable(L);
    // Weak values let the cache find the box an object already has without keeping it alive. With
    // a strong table no cached box would ever be collected.
    lua_pushliteral(L, "v");
    lua_setfield(L, -2, "__mode");
    lua_setmetatable(L, -2);
    _boxCache = luaL_ref(L, LUA_REGISTRYINDEX);
    // Lua 5.1 calls __eq only when both operands have the same function there. One closure shared
    // by every class lets boxes of different classes be compared; one pushed per class would be a
    // different function each time.
    lua_pushcfunction(L, BoxEq);
    _sharedEq = luaL_ref(L, LUA_REGISTRYINDEX);
    lua_pushcfunction(L, BoxGc);
    _sharedGc = luaL_ref(L, LUA_REGISTRYINDEX);
    lua_pushcfunction(L, BoxToString);
    _sharedToString = luaL_ref(L, LUA_REGISTRYINDEX);
}

// The class records, function sets and accessors go with their owners here, while tables and
// closures in Lua still hold their addresses. No script may call a bound function or touch a class
// after this.
LuaClassRegistry::~LuaClassRegistry() = default;

LuaClassRegistry& LuaClassRegistry::Of(lua_State* L) {
    return LuaState::From(L)->Classes();
}

const LuaClassInfo* LuaClassRegistry::Find(std::type_index type) const {
    auto it = _classes.find(type);
    return it == _classes.end() ? nullptr : it->second.get();
}

// Picks the class an object is shown as, by its real C++ type. The object must not be null, since
// typeid reads through the pointer.
const LuaClassInfo* LuaClassRegistry::FindForObject(Object* object) {
    std::type_index dynamicType = typeid(*object);
    if (auto it = _byDynamicType.find(dynamicType); it != _byDynamicType.end()) return it->second;
    const LuaClassInfo* best = Find(dynamicType);
    // An exact match without fromObject is passed over as well, and the search below decides.
    if (!best || !best->fromObject) {
        // An unregistered subclass: the registered engine class deepest in the chain that the object is.
        best = nullptr;
        // Starts below zero so that a class without a base, at depth 0, can win. If the object is
        // both an Object (depth 0) and an Actor derived from it (depth 1), Actor is taken; on
        // equal depth the first one met stays.
        int bestDepth = -1;
        for (const auto& [type, info] : _classes) {
            if (!info->fromObject || !info->fromObject(object)) continue;
            int depth = 0;
            for (const LuaClassInfo* c = info->base; c; c = c->base) ++depth;
            if (depth > bestDepth) {
                best = info.get();
                bestDepth = depth;
            }
        }
    }
    // Null is remembered too, so a type with no match is searched for once. Declare clears this
    // cache, because a new class may be a better answer.
    _byDynamicType[dynamicType] = best;
    return best;
}

const LuaClassInfo* LuaClassRegistry::FindByName(std::string_view luaName) const {
    auto it = _byName.find(luaName);
    return it == _byName.end() ? nullptr : it->second;
}

int LuaClassRegistry::NewTable() {
    TW_LUA_STACK_GUARD(_L, 0);
    lua_newtable(_L);
    return luaL_ref(_L, LUA_REGISTRYINDEX);
}

// Makes a table whose misses continue in the base's table. The link is live: a method added to the
// base after the derived class was declared is still found. Without a base the table stands alone.
int LuaClassRegistry::NewChainedTable(int baseRef) {
    TW_LUA_STACK_GUARD(_L, 0);
    lua_newtable(_L);
    if (baseRef != LUA_NOREF) {
        lua_createtable(_L, 0, 1);
        PushRef(_L, baseRef);
        lua_setfield(_L, -2, "__index");
        lua_setmetatable(_L, -2);
    }
    return luaL_ref(_L, LUA_REGISTRYINDEX);
}

LuaClassInfo& LuaClassRegistry::Declare(std::type_index type, std::string_view luaName,
                                        const LuaClassInfo* base, void* (*toBase)(void*),
                                        void* (*fromObject)(Object*), LuaDoc doc) {
    // A type has one record. Declaring it again returns the first and ignores the new name and
    // base; a description is taken only if there was none.
    if (auto it = _classes.find(type); it != _classes.end()) {
        _catalogue.Table(LuaCatalogueTable::Kind::Class, it->second->name, std::move(doc));
        return *it->second;
    }
    _catalogue.Table(LuaCatalogueTable::Kind::Class, luaName, std::move(doc), base ? base->name : "");
    _byDynamicType.clear();
    lua_State* L = _L;
    int top = lua_gettop(L);
    auto info = std::make_unique<LuaClassInfo>();
    LuaClassInfo* cls = info.get();
    cls->name = std::string(luaName);
    cls->type = type;
    cls->base = base;
    cls->toBase = toBase;
    cls->fromObject = fromObject;
    cls->members = NewChainedTable(base ? base->members : LUA_NOREF);
    cls->getters = NewChainedTable(base ? base->getters : LUA_NOREF);
    cls->setters = NewChainedTable(base ? base->setters : LUA_NOREF);
    // Not chained: StaticIndex and StaticNewIndex walk the bases themselves, so that they can
    // report a miss under the class the script named.
    cls->staticGetters = NewTable();
    cls->staticSetters = NewTable();

    // Statics: raw functions and constants; misses go to static getters, then to the base class.
    lua_newtable(L);
    lua_createtable(L, 0, 1);
    lua_pushlightuserdata(L, cls);
    lua_pushcclosure(L, StaticIndex, 1);
    lua_setfield(L, -2, "__index");
    lua_setmetatable(L, -2);
    cls->statics = luaL_ref(L, LUA_REGISTRYINDEX);

    // The class table: an empty proxy so that every write is checked.
    lua_newtable(L);
    int classTable = lua_gettop(L);
    lua_createtable(L, 0, 6);
    int classMeta = lua_gettop(L);
    // Reads go from the proxy to statics, and from there to StaticIndex on a miss. Constants and
    // static functions of the class itself are thus found without a call into C++.
    PushRef(L, cls->statics);
    SetField(L, classMeta, "__index");
    lua_pushlightuserdata(L, cls);
    lua_pushcclosure(L, StaticNewIndex, 1);
    SetField(L, classMeta, "__newindex");
    lua_pushlightuserdata(L, cls);
    lua_pushcclosure(L, Construct, 1);
    SetField(L, classMeta, "__call");
    lua_pushlightuserdata(L, cls);
    lua_pushcclosure(L, ClassToString, 1);
    SetField(L, classMeta, "__tostring");
    // With this field set, getmetatable returns the class name to scripts and setmetatable raises
    // an error.
    lua_pushstring(L, cls->name.c_str());
    SetField(L, classMeta, "__metatable");
    lua_pushlightuserdata(L, &kTableClassKey);
    lua_pushlightuserdata(L, cls);
    lua_rawset(L, classMeta);
    lua_setmetatable(L, classTable);
    // luaL_ref pops what it stores, so a copy is stored and the original stays on the stack for
    // SetPath at the end.
    lua_pushvalue(L, classTable);
    cls->classTable = luaL_ref(L, LUA_REGISTRYINDEX);

    // The boxes' metatable.
    lua_createtable(L, 0, 8);
    int meta = lua_gettop(L);
    // The two tables are captured as upvalues, in the order InstanceIndex expects, which saves it
    // a registry lookup on each read. They must stay the same tables for good; later Add calls
    // fill them in place.
    PushRef(L, cls->members);
    PushRef(L, cls->getters);
    lua_pushcclosure(L, InstanceIndex, 2);
    SetField(L, meta, "__index");
    lua_pushlightuserdata(L, cls);
    lua_pushcclosure(L, InstanceNewIndex, 1);
    SetField(L, meta, "__newindex");
    PushRef(L, _sharedEq);
    SetField(L, meta, "__eq");
    PushRef(L, _sharedGc);
    SetField(L, meta, "__gc");
    PushRef(L, _sharedToString);
    SetField(L, meta, "__tostring");
    lua_pushstring(L, cls->name.c_str());
    SetField(L, meta, "__metatable");  // scripts cannot reach or alter the real metatable
    lua_pushlightuserdata(L, &kBoxClassKey);
    lua_pushlightuserdata(L, cls);
    lua_rawset(L, meta);
    cls->metatable = luaL_ref(L, LUA_REGISTRYINDEX);

    // Derived classes find IsA and Equals through their chained members, so only a class without a
    // base needs them stored.
    if (!base) {
        PushRef(L, cls->members);
        lua_pushcfunction(L, IsA);
        lua_setfield(L, -2, "IsA");
        lua_pushcfunction(L, Equals);
        lua_setfield(L, -2, "Equals");
        lua_pop(L, 1);
    }

    _byName[cls->name] = cls;
    // Moves ownership only; the record stays where it is, so cls and the pointers already given to
    // Lua remain valid.
    _classes.emplace(type, std::move(info));
    // The class table is still on the stack.
    SetPath(cls->name);
    lua_settop(L, top);
    return *cls;
}

// Finds or makes the overload set for one name of one class. The prefix keeps a method and a
// static of the same name apart, as "method Create" and "static Create". The class is part of the
// key too, so a derived class's method starts a new set and hides the base's overloads instead of
// joining them. Free functions use a null class and their full dotted name.
LuaFunctionSet& LuaClassRegistry::SetFor(const LuaClassInfo* cls, std::string_view name, bool method,
                                         bool isStatic, const std::string& qualified) {
    std::string key = std::string(isStatic ? "static "
                                  : method ? "method "
                                           : "function ") +
                      std::string(name);
    auto& slot = _sets[{cls, key}];
    if (!slot) {
        slot = std::make_unique<LuaFunctionSet>();
        slot->qualified = qualified;
        slot->owner = cls;
        slot->method = method;
    }
    return *slot;
}

void LuaClassRegistry::PushSetClosure(LuaFunctionSet& set) {
    TW_LUA_STACK_GUARD(_L, 1);
    // A single form is called directly, with its overload as upvalue, and skips the choice between
    // overloads. From two forms on the upvalue is the set itself, which LuaDispatch picks from.
    if (set.overloads.size() == 1) {
        LuaOverload* only = set.overloads.front().get();
        lua_pushlightuserdata(_L, only);
        lua_pushcclosure(_L, only->DirectEntry(), 1);
    } else {
        lua_pushlightuserdata(_L, &set);
        lua_pushcclosure(_L, LuaDispatch, 1);
    }
}

// Adds the overload; true when the set's closure must be (re)stored: for its first form, and for the
// second, when the direct entry of the first gives way to dispatch.
bool LuaClassRegistry::AddOverload(LuaFunctionSet& set, std::unique_ptr<LuaOverload> overload) {
    overload->set = &set;
    set.overloads.push_back(std::move(overload));
    // A third form needs no new closure: the one stored for the second points at the set, which
    // has just grown.
    return set.overloads.size() <= 2;
}

void LuaClassRegistry::AddMethod(LuaClassInfo& cls, std::string_view name,
                                 std::unique_ptr<LuaOverload> overload, LuaDoc doc) {
    // The catalogue takes the plain pointer here, before the overload is moved into its set, and
    // relies on the set to keep it alive.
    _catalogue.Add(cls.name, LuaCatalogue::Kind::Method, name, std::move(doc)).overload = overload.get();
    LuaFunctionSet& set = SetFor(&cls, name, true, false, cls.name + "." + std::string(name));
    if (!AddOverload(set, std::move(overload))) return;
    PushRef(_L, cls.members);
    PushSetClosure(set);
    // Stored in this class's own table, since the chained tables have no __newindex. A base method
    // of the same name is hidden for this class and untouched for the base.
    lua_setfield(_L, -2, std::string(name).c_str());
    lua_pop(_L, 1);
}

void LuaClassRegistry::AddStatic(LuaClassInfo& cls, std::string_view name,
                                 std::unique_ptr<LuaOverload> overload, LuaDoc doc) {
    _catalogue.Add(cls.name, LuaCatalogue::Kind::StaticMethod, name, std::move(doc)).overload = overload.get();
    PlaceStatic(cls, name, std::move(overload));
}

// The part of AddStatic without the catalogue entry, so that AddConstructor can use it and list
// the form as a constructor instead of a static method.
void LuaClassRegistry::PlaceStatic(LuaClassInfo& cls, std::string_view name,
                                   std::unique_ptr<LuaOverload> overload) {
    LuaFunctionSet& set = SetFor(&cls, name, false, true, cls.name + "." + std::string(name));
    if (!AddOverload(set, std::move(overload))) return;
    PushRef(_L, cls.statics);
    lua_pushstring(_L, std::string(name).c_str());
    PushSetClosure(set);
    lua_rawset(_L, -3);
    lua_pop(_L, 1);
}

void LuaClassRegistry::AddConstructor(LuaClassInfo& cls, std::unique_ptr<LuaOverload> overload, LuaDoc doc) {
    _catalogue.Add(cls.name, LuaCatalogue::Kind::Constructor, "New", std::move(doc)).overload = overload.get();
    // The same set PlaceStatic looks up below, so Class(...) and Class.New(...) offer the same
    // forms.
    LuaFunctionSet& set = SetFor(&cls, "New", false, true, cls.name + ".New");
    cls.constructor = &set;
    PlaceStatic(cls, "New", std::move(overload));
}

void LuaClassRegistry::AddProperty(LuaClassInfo& cls, std::string_view name,
                                   std::unique_ptr<LuaAccessor> accessor, LuaDoc doc) {
    _catalogue.Add(cls.name, LuaCatalogue::Kind::Property, name, std::move(doc)).accessor = accessor.get();
    accessor->qualified = cls.name + "." + std::string(name);
    accessor->owner = &cls;
    std::string key(name);
    PushRef(_L, cls.getters);
    lua_pushlightuserdata(_L, accessor.get());
    lua_setfield(_L, -2, key.c_str());
    lua_pop(_L, 1);
    PushRef(_L, cls.setters);
    if (accessor->Writable()) {
        lua_pushlightuserdata(_L, accessor.get());
    } else {
        lua_pushboolean(_L, 0);  // hides a base class setter of the same name
    }
    lua_setfield(_L, -2, key.c_str());
    lua_pop(_L, 1);
    // The tables and the catalogue hold plain pointers, so the accessor is kept here even if the
    // name is registered again and its table entries replaced.
    _accessors.push_back(std::move(accessor));
}

void LuaClassRegistry::AddStaticProperty(LuaClassInfo& cls, std::string_view name,
                                         std::unique_ptr<LuaAccessor> accessor, LuaDoc doc) {
    _catalogue.Add(cls.name, LuaCatalogue::Kind::StaticProperty, name, std::move(doc)).accessor =
        accessor.get();
    accessor->qualified = cls.name + "." + std::string(name);
    accessor->owner = &cls;
    std::string key(name);
    PushRef(_L, cls.staticGetters);
    lua_pushlightuserdata(_L, accessor.get());
    lua_setfield(_L, -2, key.c_str());
    lua_pop(_L, 1);
    // Without a setter nothing is stored, and a write goes on to the bases in StaticNewIndex. A
    // constant or function of the same name wins on reads, because statics is asked before the
    // getters.
    if (accessor->Writable()) {
        PushRef(_L, cls.staticSetters);
        lua_pushlightuserdata(_L, accessor.get());
        lua_setfield(_L, -2, key.c_str());
        lua_pop(_L, 1);
    }
    _accessors.push_back(std::move(accessor));
}

// Expects the value on top of the stack, where LuaClass::Constant pushes it, and pops it.
void LuaClassRegistry::AddConstant(LuaClassInfo& cls, std::string_view name, LuaDoc doc) {
    TW_LUA_STACK_GUARD(_L, -1);
    _catalogue.Add(cls.name, LuaCatalogue::Kind::Constant, name, std::move(doc)).value = LuaValueText(_L, -1);
    PushRef(_L, cls.statics);
    lua_pushlstring(_L, name.data(), name.size());
    // The stack is now value, statics, name, so -3 is the value. After the store, the final pop
    // removes statics and the value together.
    lua_pushvalue(_L, -3);
    lua_rawset(_L, -3);
    lua_pop(_L, 2);
}

void LuaClassRegistry::AddFunction(std::string_view dottedName, std::unique_ptr<LuaOverload> overload,
                                   LuaDoc doc) {
    _catalogue.AddFunction(dottedName, std::move(doc)).overload = overload.get();
    LuaFunctionSet& set = SetFor(nullptr, dottedName, false, false, std::string(dottedName));
    // The second form goes through SetPath again and replaces the direct closure with the
    // dispatching one.
    if (!AddOverload(set, std::move(overload))) return;
    PushSetClosure(set);
    SetPath(dottedName);
}

void LuaClassRegistry::WarnUnknownMember(const LuaClassInfo& cls, std::string_view name, bool isStatic) {
    // Each class and name is reported once, so a read inside a loop does not flood the log. The
    // separator keeps instance and static misses apart: "Foo.bar" and "Foo:bar" are warned about
    // separately.
    std::string key = cls.name + (isStatic ? ":" : ".") + std::string(name);
    if (!_warned.insert(key).second) return;
    LogLuaWarning("Lua: " + cls.name + " has no " + (isStatic ? "static member" : "member") + " '" +
                  std::string(name) + "' (read as nil; Engine.Describe(" + cls.name + ") lists its members)");
}

// Stores the value on top of the stack under a dotted global name, making the tables on the way.
// The value is popped on success and on failure alike, which callers count on. For
// "M_Core.ByteBuffer" the first round finds the dot at 6 and opens or makes M_Core; the second
// starts at 7, finds no dot and stores the value as ByteBuffer.
bool LuaClassRegistry::SetPath(std::string_view dottedName) {
    TW_LUA_STACK_GUARD(_L, -1);
    lua_State* L = _L;
    int value = lua_gettop(L);
    lua_pushvalue(L, LUA_GLOBALSINDEX);
    size_t start = 0;
    while (true) {
        size_t dot = dottedName.find('.', start);
        std::string_view segment =
            dottedName.substr(start, dot == std::string_view::npos ? dot : dot - start);
        lua_pushlstring(L, segment.data(), segment.size());
        if (dot == std::string_view::npos) {
            lua_pushvalue(L, value);
            lua_rawset(L, -3);
            lua_settop(L, value - 1);
            return true;
        }
        lua_pushvalue(L, -1);
        // Raw access keeps metatables out of it. A step of the path may be a class table, where a
        // plain store would run StaticNewIndex and raise an error for the unknown name.
        lua_rawget(L, -3);
        if (lua_isnil(L, -1)) {
            lua_pop(L, 1);
            // The stack holds container and segment. The new table goes on top and copies of both
            // name and table are used for the store, so either branch leaves container, segment,
            // next table for the step below.
            lua_newtable(L);
            lua_pushvalue(L, -2);
            lua_pushvalue(L, -2);
            lua_rawset(L, -5);  // container[segment] = new table
        } else if (!lua_istable(L, -1)) {
            LogLuaError("Lua: cannot place '" + std::string(dottedName) + "': '" + std::string(segment) +
                        "' is already a " + luaL_typename(L, -1));
            // Nothing is left half made: a table created on the way is empty, so a clash can only
            // come up before the first one is created.
            lua_settop(L, value - 1);
            return false;
        }
        lua_replace(L, -3);  // the next container replaces the current one
        lua_pop(L, 1);       // the segment name
        start = dot + 1;
    }
}

}  // namespace tw
