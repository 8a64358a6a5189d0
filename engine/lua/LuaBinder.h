#pragma once
// LuaBinder: the entry point of registration for one state.
//
//   tw::LuaBinder bind(state);
//   bind.Class<CoreLayerMgr, BaseManager>("M_Core.CoreLayerMgr").Method("PushLayer",
//   &CoreLayerMgr::PushLayer); bind.Enum<LanguageType>("_GLanguageType").Value("zhCN",
//   LanguageType::zhCN).Value("zhTW", ...); bind.Function("Util.Clamp", &Clamp); bind.ValueType<Vector3>();
//
// A class names its base as the second template argument; the base must be registered first, and
// its members are then reachable through the derived class (Class<T> of an already registered T
// returns it again, to add members). Engine classes (tw::Object and below) are pushed by handle and
// as their most-derived registered class; see LuaNative.h and LuaClass.h. Every call takes an
// optional description as its last argument (LuaDoc, LuaCatalogue.h): the scripting reference is
// written from them.
#include <string_view>
#include <type_traits>

#include "engine/lua/LuaClass.h"
#include "engine/lua/LuaState.h"

namespace tw {

// Read-only table of named constants (an enumeration); values cross as numbers.
template <class E>
class LuaEnum {
public:
    LuaEnum(lua_State* L, int valuesRef, std::string path)
        : _L(L), _values(valuesRef), _path(std::move(path)) {}
    LuaEnum& Value(std::string_view name, E value, LuaDoc doc = {}) {
        lua_rawgeti(_L, LUA_REGISTRYINDEX, _values);
        lua_pushlstring(_L, name.data(), name.size());
        LuaPush(_L, value);
        LuaClassRegistry::Of(_L).Catalogue().Add(_path, LuaCatalogue::Kind::EnumValue, name, std::move(doc)).value =
            LuaValueText(_L, -1);
        lua_rawset(_L, -3);
        lua_pop(_L, 1);
        return *this;
    }

private:
    lua_State* _L;
    int _values;
    std::string _path;
};

class LuaBinder {
public:
    explicit LuaBinder(LuaState& state) : _state(state), _registry(state.Classes()) {}

    template <class T, class Base = void>
    LuaClass<T> Class(std::string_view luaName, LuaDoc doc = {}) {
        static_assert(std::is_class_v<T>, "only classes are registered");
        const LuaClassInfo* base = nullptr;
        void* (*toBase)(void*) = nullptr;
        if constexpr (!std::is_void_v<Base>) {
            static_assert(std::is_base_of_v<Base, T>, "Base is not a base of T");
            base = _registry.Find(typeid(Base));
            if (!base) ReportMissingBase(luaName, typeid(Base));
            toBase = [](void* p) -> void* { return static_cast<Base*>(static_cast<T*>(p)); };
        }
        void* (*fromObject)(Object*) = nullptr;
        if constexpr (std::is_base_of_v<Object, T>) {
            fromObject = [](Object* o) -> void* { return dynamic_cast<T*>(o); };
        }
        return LuaClass<T>(_registry, _registry.Declare(typeid(T), luaName, base, base ? toBase : nullptr,
                                                        fromObject, std::move(doc)));
    }

    template <class E>
    LuaEnum<E> Enum(std::string_view luaName, LuaDoc doc = {}) {
        return LuaEnum<E>(_state.Raw(), EnumTable(luaName, std::move(doc)), std::string(luaName));
    }

    // A free function (overloads accumulate under one name) at a dotted path.
    template <class F>
    LuaBinder& Function(std::string_view dottedName, F f, LuaDoc doc = {}) {
        _registry.AddFunction(dottedName, luadetail::MakeStatic(std::move(f)), std::move(doc));
        return *this;
    }
    // With trailing optional parameters (LuaOptional, LuaBound.h).
    template <class F, class... D>
    LuaBinder& Function(std::string_view dottedName, F f, LuaDefaults<D...> optional, LuaDoc doc = {}) {
        _registry.AddFunction(dottedName, luadetail::MakeStatic(std::move(f), std::move(optional)),
                              std::move(doc));
        return *this;
    }

    // Records, for the reference, a function placed with the raw Lua API (a lua_CFunction stored at
    // dottedName by hand): its parameters as shown, "(x)" or "(phase, fn [, self])", and results.
    LuaBinder& RawFunction(std::string_view dottedName, std::string_view signature, std::string_view returns,
                           LuaDoc doc = {});

    // Records, for the reference, a value placed at dottedName by hand (a table of settings).
    LuaBinder& RawValue(std::string_view dottedName, std::string_view kind, LuaDoc doc = {});

    // Creates (or extends) namespace tables, e.g. "M_Core".
    LuaBinder& Namespace(std::string_view dottedName, LuaDoc doc = {});

    lua_State* State() const { return _state.Raw(); }

    // The registry's catalogue of everything registered (LuaCatalogue.h).
    LuaCatalogue& Catalogue() { return _registry.Catalogue(); }

    // A small value type (LuaValueTable.h): its shared metatable and the global constructor table
    // `Name(...)` / `Name.New(...)`, whose functions every value of the type reaches.
    template <class T>
    LuaBinder& ValueType(LuaDoc doc = {}) {
        using Traits = LuaValueTable<T>;
        std::vector<const char*> fields(Traits::fields.begin(), Traits::fields.end());
        std::vector<double> defaults(Traits::defaults.begin(), Traits::defaults.end());
        DeclareValueType(Traits::name, fields, defaults, std::move(doc));
        return *this;
    }

private:
    void ReportMissingBase(std::string_view luaName, const std::type_info& base);
    int EnumTable(std::string_view luaName, LuaDoc doc);
    void DeclareValueType(const char* name, const std::vector<const char*>& fields,
                          const std::vector<double>& defaults, LuaDoc doc);

    LuaState& _state;
    LuaClassRegistry& _registry;
};

}  // namespace tw
