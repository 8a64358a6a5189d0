/*
 * Carries out the part of registration that needs no template types: it builds the Lua tables for
 * namespaces, enumerations and value types, and records them in the registry's catalogue. The
 * closures it installs find their field names, defaults and metatable in upvalues, so calls from
 * scripts need no C++ lookup. A value type's closures share one list of field names, whose order
 * fixes constructor arguments, comparison and printing. Missing bases and clashing namespace names
 * are logged rather than raised, and registration continues.
 */
#include "engine/lua/LuaBinder.h"

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>

#include "engine/lua/LuaErrors.h"
#include "engine/lua/LuaInternal.h"
#include "engine/lua/LuaLog.h"

namespace tw {

namespace {

// Enumeration table __newindex (table, key, value); upvalue: the enumeration's name.
int EnumNewIndex(lua_State* L) {
    LuaRaise(L, std::string(lua_tostring(L, lua_upvalueindex(1))) + "." + luainternal::KeyText(L, 2) +
                    " is read-only");
}

// Value constructor (numbers...); upvalues: field names, defaults, metatable.
int ValueNew(lua_State* L) {
    int given = lua_gettop(L);
    int count = static_cast<int>(lua_objlen(L, lua_upvalueindex(1)));
    lua_createtable(L, 0, count);
    // Arguments pair with fields by position, and a nil or absent one takes the default. With
    // three fields, New(5, nil, 7) sets the first and third and leaves the second at its default;
    // arguments beyond the field count are ignored.
    for (int k = 1; k <= count; ++k) {
        lua_rawgeti(L, lua_upvalueindex(1), k);
        if (k <= given && !lua_isnil(L, k)) {
            lua_pushnumber(L, luaL_checknumber(L, k));
        } else {
            lua_rawgeti(L, lua_upvalueindex(2), k);
        }
        lua_rawset(L, -3);
    }
    lua_pushvalue(L, lua_upvalueindex(3));
    lua_setmetatable(L, -2);
    return 1;
}

// Constructor table __call (table, numbers...); upvalue: New.
int ValueCall(lua_State* L) {
    lua_pushvalue(L, lua_upvalueindex(1));
    // Overwriting the table in slot 1 puts New directly below its arguments, as lua_call expects.
    // For Name(1, 2) the stack becomes New, 1, 2, so the argument count is 3 - 1 = 2.
    lua_replace(L, 1);
    lua_call(L, lua_gettop(L) - 1, 1);
    return 1;
}

// Value __eq (a, b); upvalue: field names.
int ValueEq(lua_State* L) {
    luaL_checktype(L, 1, LUA_TTABLE);
    luaL_checktype(L, 2, LUA_TTABLE);
    int count = static_cast<int>(lua_objlen(L, lua_upvalueindex(1)));
    bool equal = true;
    for (int k = 1; k <= count && equal; ++k) {
        lua_rawgeti(L, lua_upvalueindex(1), k);
        lua_pushvalue(L, -1);
        lua_rawget(L, 1);
        // Moves the first operand's value below the spare copy of the name, so that the next
        // rawget consumes the name and leaves both values side by side.
        lua_insert(L, -2);
        lua_rawget(L, 2);
        equal = lua_rawequal(L, -1, -2) != 0;
        lua_pop(L, 2);
    }
    lua_pushboolean(L, equal);
    return 1;
}

// Value __tostring; upvalues: field names, type name.
int ValueToString(lua_State* L) {
    luaL_checktype(L, 1, LUA_TTABLE);
    int count = static_cast<int>(lua_objlen(L, lua_upvalueindex(1)));
    std::string text = std::string(lua_tostring(L, lua_upvalueindex(2))) + "(";
    for (int k = 1; k <= count; ++k) {
        lua_rawgeti(L, lua_upvalueindex(1), k);
        lua_rawget(L, 1);
        if (k > 1) text += ", ";
        if (lua_isnumber(L, -1)) {
            char number[32];
            // 14 significant digits with sign, point and exponent fit well within the 32 bytes.
            std::snprintf(number, sizeof number, "%.14g", lua_tonumber(L, -1));
            text += number;
        } else {
            text += "nil";
        }
        lua_pop(L, 1);
    }
    text += ")";
    lua_pushlstring(L, text.data(), text.size());
    return 1;
}

}  // namespace

// Called by Class when the base lookup fails. The class is still declared, but with a null base,
// so it inherits no members.
void LuaBinder::ReportMissingBase(std::string_view luaName, const std::type_info& base) {
    int status = 0;
    char* text = abi::__cxa_demangle(base.name(), nullptr, nullptr, &status);
    LogLuaError("Lua: the base class " + std::string(status == 0 && text ? text : base.name()) + " of " +
                std::string(luaName) + " is not registered; register bases first");
    // __cxa_demangle allocates its result with malloc, hence free; on failure the pointer is null,
    // which free accepts.
    std::free(text);
}

// Only the catalogue changes here; the Lua state is left alone.
LuaBinder& LuaBinder::RawFunction(std::string_view dottedName, std::string_view signature,
                                  std::string_view returns, LuaDoc doc) {
    LuaCatalogueMember& member = _registry.Catalogue().AddFunction(dottedName, std::move(doc));
    member.signature = std::string(signature);
    member.returns = std::string(returns);
    return *this;
}

LuaBinder& LuaBinder::RawValue(std::string_view dottedName, std::string_view kind, LuaDoc doc) {
    // Splits at the last dot: "A.B.C" gives path "A.B" and name "C", while a name without a dot
    // gets an empty path.
    size_t dot = dottedName.rfind('.');
    std::string_view path = dot == std::string_view::npos ? std::string_view() : dottedName.substr(0, dot);
    std::string_view name = dot == std::string_view::npos ? dottedName : dottedName.substr(dot + 1);
    _registry.Catalogue().Add(path, LuaCatalogue::Kind::Constant, name, std::move(doc)).value =
        std::string(kind);
    return *this;
}

LuaBinder& LuaBinder::Namespace(std::string_view dottedName, LuaDoc doc) {
    _registry.Catalogue().Table(LuaCatalogueTable::Kind::Namespace, dottedName, std::move(doc));
    lua_State* L = _state.Raw();
    int top = lua_gettop(L);
    // Reuse what is there: walk the path raw, creating only missing tables.
    lua_pushvalue(L, LUA_GLOBALSINDEX);
    size_t start = 0;
    while (start <= dottedName.size()) {
        size_t dot = dottedName.find('.', start);
        std::string_view segment =
            dottedName.substr(start, dot == std::string_view::npos ? dot : dot - start);
        lua_pushlstring(L, segment.data(), segment.size());
        // Raw access keeps metamethods on the globals or on an existing table from running during
        // registration.
        lua_rawget(L, -2);
        if (lua_isnil(L, -1)) {
            lua_pop(L, 1);
            lua_newtable(L);
            lua_pushlstring(L, segment.data(), segment.size());
            lua_pushvalue(L, -2);
            // The stack is parent, new table, key, copy, so the parent sits at -4. The store pops
            // key and copy and leaves the new table on top, just as a successful lookup would.
            lua_rawset(L, -4);
        } else if (!lua_istable(L, -1)) {
            // The existing value is kept and the walk stops; tables already created for earlier
            // segments remain.
            LogLuaError("Lua: namespace '" + std::string(dottedName) + "': '" + std::string(segment) +
                        "' is already a " + luaL_typename(L, -1));
            break;
        }
        // Drops the parent so the table just reached becomes the parent of the next segment.
        lua_remove(L, -2);
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    // Restores the caller's stack on both ways out of the loop.
    lua_settop(L, top);
    return *this;
}

int LuaBinder::EnumTable(std::string_view luaName, LuaDoc doc) {
    _registry.Catalogue().Table(LuaCatalogueTable::Kind::Enum, luaName, std::move(doc));
    lua_State* L = _state.Raw();
    lua_newtable(L);  // values
    int values = lua_gettop(L);
    // The proxy stays empty: Lua consults __newindex only for absent keys, so even assigning to an
    // existing constant reaches EnumNewIndex. Reads go through __index to the values table, which
    // makes constants added later visible at once.
    lua_newtable(L);  // the proxy scripts see
    lua_createtable(L, 0, 3);
    lua_pushvalue(L, values);
    lua_setfield(L, -2, "__index");
    lua_pushlstring(L, luaName.data(), luaName.size());
    lua_pushcclosure(L, EnumNewIndex, 1);
    lua_setfield(L, -2, "__newindex");
    lua_pushlstring(L, luaName.data(), luaName.size());
    // With this field set, getmetatable returns the name and setmetatable raises an error, so
    // scripts cannot swap out the protection.
    lua_setfield(L, -2, "__metatable");
    lua_setmetatable(L, -2);
    _registry.SetPath(luaName);
    // luaL_ref pops the top of the stack, so SetPath must have consumed the proxy by now, leaving
    // the values table there.
    return luaL_ref(L, LUA_REGISTRYINDEX);  // the values table, kept for LuaEnum::Value
}

void LuaBinder::DeclareValueType(const char* name, const std::vector<const char*>& fields,
                                 const std::vector<double>& defaults, LuaDoc doc) {
    LuaCatalogue& catalogue = _registry.Catalogue();
    catalogue.Table(LuaCatalogueTable::Kind::ValueType, name, std::move(doc));
    for (size_t k = 0; k < fields.size(); ++k) {
        char number[32];
        std::snprintf(number, sizeof number, "%.14g", k < defaults.size() ? defaults[k] : 0.0);
        catalogue.Add(name, LuaCatalogue::Kind::ValueField, fields[k], {}).value = number;
    }
    lua_State* L = _state.Raw();
    int top = lua_gettop(L);
    lua_createtable(L, static_cast<int>(fields.size()), 0);
    int names = lua_gettop(L);
    lua_createtable(L, static_cast<int>(defaults.size()), 0);
    int defaultValues = lua_gettop(L);
    // Both lists use the same 1-based position, since ValueNew reads name and default with one
    // index. A field without a declared default gets 0.
    for (size_t k = 0; k < fields.size(); ++k) {
        lua_pushstring(L, fields[k]);
        lua_rawseti(L, names, static_cast<int>(k + 1));
        lua_pushnumber(L, k < defaults.size() ? defaults[k] : 0.0);
        lua_rawseti(L, defaultValues, static_cast<int>(k + 1));
    }
    lua_newtable(L);  // the global constructor table, also every value's method table
    int global = lua_gettop(L);
    lua_newtable(L);  // the values' metatable
    int meta = lua_gettop(L);
    lua_pushvalue(L, global);
    // Functions later added to the constructor table are found by existing values too, because the
    // lookup happens at access time.
    lua_setfield(L, meta, "__index");
    lua_pushvalue(L, names);
    lua_pushcclosure(L, ValueEq, 1);
    lua_setfield(L, meta, "__eq");
    lua_pushvalue(L, names);
    lua_pushstring(L, name);
    lua_pushcclosure(L, ValueToString, 2);
    lua_setfield(L, meta, "__tostring");
    lua_pushvalue(L, meta);
    // The registry entry lets other code fetch this metatable by the type's key.
    lua_setfield(L, LUA_REGISTRYINDEX, LuaValueTableKey(name).c_str());

    lua_pushvalue(L, names);
    lua_pushvalue(L, defaultValues);
    lua_pushvalue(L, meta);
    lua_pushcclosure(L, ValueNew, 3);
    lua_pushvalue(L, -1);
    lua_setfield(L, global, "New");
    lua_createtable(L, 0, 1);
    // One copy of New went into the global table; the other moves above the new metatable to
    // become ValueCall's upvalue. Name(...) therefore keeps using this constructor even if a
    // script replaces Name.New.
    lua_insert(L, -2);
    lua_pushcclosure(L, ValueCall, 1);
    lua_setfield(L, -2, "__call");
    lua_setmetatable(L, global);

    lua_pushvalue(L, global);
    _registry.SetPath(name);
    lua_settop(L, top);
}

}  // namespace tw
