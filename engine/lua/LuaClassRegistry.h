#pragma once
// The registered classes of one state and the Lua tables behind them. Owned by LuaState;
// LuaBinder / LuaClass<T> (LuaBinder.h) are the typed front of it.
//
// What scripts see of a class "M_Core.Thing":
//  - a class table at that path (namespace tables are created or extended on the way). Reading
//    finds static functions, constants and static properties, then the base class's; writing a
//    static property calls its setter, and writing anything else raises "<Class>.<name> is read-only"
//    or "<Class> has no static member '<name>'". Calling the table, or its New, constructs.
//  - boxes (instances) whose reads find methods and properties of the class and then of its bases
//    (a name unknown to the whole chain reads as nil); writes go to setters and raise
//    "<Class>.<name> is read-only" for members without one. Every instance has IsA(classOrName)
//    and Equals(other), the engine's equality in which a destroyed object equals nil.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/lua/LuaCatalogue.h"
#include "engine/lua/LuaNative.h"
#include "engine/lua/LuaOverload.h"

namespace tw {

// A value as Lua source text for the reference: numbers, quoted strings, booleans; else its type.
std::string LuaValueText(lua_State* L, int index);

// The class of a class table ("Engine.UI.Image" as a script names it), or null for another value.
const LuaClassInfo* LuaClassOfTable(lua_State* L, int index);

class LuaClassRegistry {
public:
    explicit LuaClassRegistry(lua_State* L);
    ~LuaClassRegistry();
    LuaClassRegistry(const LuaClassRegistry&) = delete;
    LuaClassRegistry& operator=(const LuaClassRegistry&) = delete;

    // The registry of the LuaState that owns L.
    static LuaClassRegistry& Of(lua_State* L);
    lua_State* State() const { return _L; }

    const LuaClassInfo* Find(std::type_index type) const;
    // The most-derived registered engine class the object belongs to (cached per dynamic type).
    const LuaClassInfo* FindForObject(Object* object);
    const LuaClassInfo* FindByName(std::string_view luaName) const;

    // Declares a class, or returns the one already declared for the type. base may be null.
    LuaClassInfo& Declare(std::type_index type, std::string_view luaName, const LuaClassInfo* base,
                          void* (*toBase)(void*), void* (*fromObject)(Object*), LuaDoc doc = {});

    // Each takes the member's description (LuaCatalogue.h), recorded in Catalogue().
    void AddMethod(LuaClassInfo& cls, std::string_view name, std::unique_ptr<LuaOverload> overload,
                   LuaDoc doc = {});
    void AddStatic(LuaClassInfo& cls, std::string_view name, std::unique_ptr<LuaOverload> overload,
                   LuaDoc doc = {});
    void AddConstructor(LuaClassInfo& cls, std::unique_ptr<LuaOverload> overload, LuaDoc doc = {});
    void AddProperty(LuaClassInfo& cls, std::string_view name, std::unique_ptr<LuaAccessor> accessor,
                     LuaDoc doc = {});
    void AddStaticProperty(LuaClassInfo& cls, std::string_view name, std::unique_ptr<LuaAccessor> accessor,
                           LuaDoc doc = {});
    // A read-only static value: the value on top of the stack (popped).
    void AddConstant(LuaClassInfo& cls, std::string_view name, LuaDoc doc = {});
    // A free function at a dotted path ("IsNull", "Util.Clamp"); overloads accumulate.
    void AddFunction(std::string_view dottedName, std::unique_ptr<LuaOverload> overload, LuaDoc doc = {});

    // Everything registered, in order, with its description.
    LuaCatalogue& Catalogue() { return _catalogue; }
    const LuaCatalogue& Catalogue() const { return _catalogue; }

    // Whether reading a member that a class and its bases don't have warns, once per class and
    // name (a misspelt name otherwise reads as nil without a word). Off by default.
    void SetWarnUnknownMembers(bool warn) { _warnUnknown = warn; }
    bool WarnsUnknownMembers() const { return _warnUnknown; }
    // Logs the warning for cls.name unless it was logged before.
    void WarnUnknownMember(const LuaClassInfo& cls, std::string_view name, bool isStatic);

    // Stores the value on top of the stack (popped) at a dotted path from the globals, creating
    // namespace tables on the way; false (logged) when a segment is taken by a non-table.
    bool SetPath(std::string_view dottedName);

    // The weak table of live boxes by object identity (so one object keeps one box while it lives).
    int BoxCache() const { return _boxCache; }

private:
    LuaFunctionSet& SetFor(const LuaClassInfo* cls, std::string_view name, bool method, bool isStatic,
                           const std::string& qualified);
    void PushSetClosure(LuaFunctionSet& set);
    void PlaceStatic(LuaClassInfo& cls, std::string_view name, std::unique_ptr<LuaOverload> overload);
    bool AddOverload(LuaFunctionSet& set, std::unique_ptr<LuaOverload> overload);
    int NewTable();
    int NewChainedTable(int baseRef);

    lua_State* _L;
    int _boxCache = LUA_NOREF;
    int _sharedEq = LUA_NOREF;
    int _sharedGc = LUA_NOREF;
    int _sharedToString = LUA_NOREF;
    std::unordered_map<std::type_index, std::unique_ptr<LuaClassInfo>> _classes;
    std::map<std::string, LuaClassInfo*, std::less<>> _byName;
    // Sets by (class, kind + name); class is null for free functions.
    std::map<std::pair<const LuaClassInfo*, std::string>, std::unique_ptr<LuaFunctionSet>> _sets;
    std::vector<std::unique_ptr<LuaAccessor>> _accessors;
    std::unordered_map<std::type_index, const LuaClassInfo*> _byDynamicType;  // cleared on Declare
    LuaCatalogue _catalogue;
    bool _warnUnknown = false;
    std::set<std::string, std::less<>> _warned;  // "Class.name" already warned about
};

}  // namespace tw
