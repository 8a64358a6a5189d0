// Engine.Describe(classOrObject): the members scripts can use on a class, an object of one, or any
// registered table named by its path, read from the registrations (LuaCatalogue.h), so a script
// need not probe protected metatables to learn what is there.
#include <string>

#include "engine/lua/EngineModuleParts.h"
#include "engine/lua/LuaBinder.h"
#include "engine/lua/LuaErrors.h"
#include "engine/lua/LuaReference.h"

namespace tw::enginelua {

namespace {

void SetString(lua_State* L, const char* key, const std::string& value) {
    lua_pushlstring(L, value.data(), value.size());
    lua_setfield(L, -2, key);
}

// Appends one record per member of the table (its path as `owner`) to the list on top.
void AddMembers(lua_State* L, const LuaCatalogueTable& table, int& count) {
    for (const auto& member : table.members) {
        lua_createtable(L, 0, 8);
        SetString(L, "name", member.name);
        SetString(L, "kind", LuaMemberKindName(member.kind));
        SetString(L, "owner", table.path);
        SetString(L, "description", LuaDescriptionOf(table, member));
        switch (member.kind) {
            case LuaCatalogueMember::Kind::Property:
            case LuaCatalogueMember::Kind::StaticProperty: {
                bool writable = false;
                SetString(L, "type", LuaPropertyKind(L, member, &writable));
                lua_pushboolean(L, !writable);
                lua_setfield(L, -2, "readOnly");
                break;
            }
            case LuaCatalogueMember::Kind::Constant:
            case LuaCatalogueMember::Kind::EnumValue:
            case LuaCatalogueMember::Kind::ValueField:
                SetString(L, "value", member.value);
                lua_pushboolean(L, member.kind != LuaCatalogueMember::Kind::ValueField);
                lua_setfield(L, -2, "readOnly");
                break;
            default: {
                SetString(L, "signature", LuaSignature(L, table, member));
                std::string returns = member.overload ? LuaFormOf(L, member).returns : member.returns;
                if (!returns.empty()) SetString(L, "returns", returns);
                break;
            }
        }
        lua_rawseti(L, -2, ++count);
    }
}

// The table path Describe's argument names: a class table, an object, or a path as text.
std::string PathOf(lua_State* L) {
    if (lua_type(L, 1) == LUA_TSTRING) return lua_tostring(L, 1);
    if (const LuaClassInfo* cls = LuaClassOfTable(L, 1)) return cls->name;
    if (LuaBox* box = LuaToBox(L, 1); box && box->cls) return box->cls->name;
    LuaRaise(L, "Engine.Describe: needs a registered class, an object of one or a registered name, got " +
                    LuaDescribe(L, 1));
}

int Describe(lua_State* L) {
    std::string path = PathOf(L);
    const LuaCatalogue& catalogue = LuaClassRegistry::Of(L).Catalogue();
    const LuaCatalogueTable* table = catalogue.Find(path == "_G" ? "" : path);
    if (!table) LuaRaise(L, "Engine.Describe: nothing is registered as '" + path + "'");
    lua_newtable(L);
    int count = 0;
    // The class's own members first, then each base's, as scripts reach them.
    for (const LuaCatalogueTable* t = table; t;) {
        AddMembers(L, *t, count);
        t = t->base.empty() ? nullptr : catalogue.Find(t->base);
    }
    return 1;
}

}  // namespace

void RegisterDescribe(LuaBinder& bind) {
    lua_State* L = bind.State();
    lua_pushcfunction(L, Describe);
    LuaClassRegistry::Of(L).SetPath("Engine.Describe");
    bind.RawFunction("Engine.Describe", "(classOrObject: any value)", "table of member records",
                     "The members of a class, of an object's class or of a registered table named by its path, "
                     "bases' included: records {name, kind, owner, description, signature, returns, type, value, "
                     "readOnly}");
}

}  // namespace tw::enginelua
