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
// as their most-derived registered class; see LuaNative.h and LuaClass.h.
#include <string_view>
#include <type_traits>

#include "engine/lua/LuaClass.h"
#include "engine/lua/LuaState.h"

namespace tw {

// Read-only table of named constants (an enumeration); values cross as numbers.
template <class E>
class LuaEnum {
public:
    LuaEnum(lua_State* L, int valuesRef) : _L(L), _values(valuesRef) {}
    LuaEnum& Value(std::string_view name, E value) {
        lua_rawgeti(_L, LUA_REGISTRYINDEX, _values);
        lua_pushlstring(_L, name.data(), name.size());
        LuaPush(_L, value);
        lua_rawset(_L, -3);
        lua_pop(_L, 1);
        return *this;
    }

private:
    lua_State* _L;
    int _values;
};

class LuaBinder {
public:
    explicit LuaBinder(LuaState& state) : _state(state), _registry(state.Classes()) {}

    template <class T, class Base = void>
    LuaClass<T> Class(std::string_view luaName) {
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
        return LuaClass<T>(_registry,
                           _registry.Declare(typeid(T), luaName, base, base ? toBase : nullptr, fromObject));
    }

    template <class E>
    LuaEnum<E> Enum(std::string_view luaName) {
        return LuaEnum<E>(_state.Raw(), EnumTable(luaName));
    }

    // A free function (overloads accumulate under one name) at a dotted path.
    template <class F>
    LuaBinder& Function(std::string_view dottedName, F f) {
        _registry.AddFunction(dottedName, luadetail::MakeStatic(std::move(f)));
        return *this;
    }
    // With trailing optional parameters (LuaOptional, LuaBound.h).
    template <class F, class... D>
    LuaBinder& Function(std::string_view dottedName, F f, LuaDefaults<D...> optional) {
        _registry.AddFunction(dottedName, luadetail::MakeStatic(std::move(f), std::move(optional)));
        return *this;
    }

    // Creates (or extends) namespace tables, e.g. "M_Core".
    LuaBinder& Namespace(std::string_view dottedName);

    // A small value type (LuaValueTable.h): its shared metatable and the global constructor table
    // `Name(...)` / `Name.New(...)`, whose functions every value of the type reaches.
    template <class T>
    LuaBinder& ValueType() {
        using Traits = LuaValueTable<T>;
        std::vector<const char*> fields(Traits::fields.begin(), Traits::fields.end());
        std::vector<double> defaults(Traits::defaults.begin(), Traits::defaults.end());
        DeclareValueType(Traits::name, fields, defaults);
        return *this;
    }

private:
    void ReportMissingBase(std::string_view luaName, const std::type_info& base);
    int EnumTable(std::string_view luaName);
    void DeclareValueType(const char* name, const std::vector<const char*>& fields,
                          const std::vector<double>& defaults);

    LuaState& _state;
    LuaClassRegistry& _registry;
};

}  // namespace tw
