#pragma once
// LuaClass<T>: fluent registration of one class's members (made by LuaBinder::Class).
//
//   binder.Class<ByteBuffer>("M_Core.ByteBuffer")
//       .Constructor<>()                                   // M_Core.ByteBuffer() / .New()
//       .Constructor<std::vector<uint8_t>>()               // overloads: chosen by arity, then kinds
//       .Method("WriteInt", &ByteBuffer::WriteInt)
//       .Method("ReadLong", [](ByteBuffer& b) { return b.ReadLong(); })
//       .Property("length", &ByteBuffer::Length)            // no setter: read-only
//       .Field("position", &ByteBuffer::position)           // read-write (const member: read-only)
//       .StaticMethod("Create", &ByteBuffer::Create)
//       .StaticProperty("count", &Counter::Get, &Counter::Set)
//       .Constant("MAX_SIZE", 8192);                        // read-only static value
//
// Methods take a member function pointer (of T or a base) or a callable whose first parameter is the
// object (T&, const T&, T* or const T*). Getters: member function V() const, or V(const T&).
// Setters: member function void(V), or void(T&, V). Registering a name again adds an overload (register
// every form before scripts run: a function value a script took earlier keeps calling the first form).
// Every registration takes an optional last argument, its description (LuaDoc, LuaCatalogue.h):
// .Method("WriteInt", &ByteBuffer::WriteInt, {"Appends a 32-bit integer", {"v"}}).
#include <memory>
#include <string_view>
#include <type_traits>

#include "engine/lua/LuaBound.h"
#include "engine/lua/LuaClassRegistry.h"
#include "engine/lua/LuaList.h"

namespace tw {

template <class T>
class LuaClass {
public:
    LuaClass(LuaClassRegistry& registry, LuaClassInfo& info) : _registry(registry), _info(info) {}

    const LuaClassInfo& Info() const { return _info; }

    // Objects of this class (and of derived classes) for which probe(object) holds read as null
    // for IsNull, though their box stays usable (a killed tween's handle).
    template <bool (*Probe)(const T&)>
    LuaClass& NullWhen() {
        _info.isNull = [](void* p) { return Probe(*static_cast<const T*>(p)); };
        return *this;
    }

    // A constructor taking A...: scripts get a Lua-owned T (held by std::shared_ptr).
    template <class... A>
    LuaClass& Constructor(LuaDoc doc = {}) {
        static_assert(std::is_constructible_v<T, A...>, "T has no such constructor");
        auto make = [](A... args) { return std::make_shared<T>(std::forward<A>(args)...); };
        _registry.AddConstructor(_info, luadetail::MakeStatic(std::move(make)), std::move(doc));
        return *this;
    }

    // A constructor form through a factory (returning std::shared_ptr<T>, Ref<T>, T* of an engine class...).
    template <class F>
    LuaClass& Factory(F factory, LuaDoc doc = {}) {
        _registry.AddConstructor(_info, luadetail::MakeStatic(std::move(factory)), std::move(doc));
        return *this;
    }

    template <class F>
    LuaClass& Method(std::string_view name, F f, LuaDoc doc = {}) {
        _registry.AddMethod(_info, name, luadetail::MakeMethod<T>(std::move(f)), std::move(doc));
        return *this;
    }

    template <class F>
    LuaClass& StaticMethod(std::string_view name, F f, LuaDoc doc = {}) {
        _registry.AddStatic(_info, name, luadetail::MakeStatic(std::move(f)), std::move(doc));
        return *this;
    }

    // The same with trailing optional parameters: Method("PushLayer", &M::PushLayer,
    // LuaOptional(std::string())) takes (id) and (id, nil) as (id, "").
    template <class F, class... D>
    LuaClass& Method(std::string_view name, F f, LuaDefaults<D...> optional, LuaDoc doc = {}) {
        _registry.AddMethod(_info, name, luadetail::MakeMethod<T>(std::move(f), std::move(optional)),
                            std::move(doc));
        return *this;
    }

    template <class F, class... D>
    LuaClass& StaticMethod(std::string_view name, F f, LuaDefaults<D...> optional, LuaDoc doc = {}) {
        _registry.AddStatic(_info, name, luadetail::MakeStatic(std::move(f), std::move(optional)),
                            std::move(doc));
        return *this;
    }

    // The same for a function named at compile time (StaticMethod<&Util::Clamp>("Clamp")): the call
    // skips reading the function from its closure, the cheapest form for hot static functions.
    template <auto F>
    LuaClass& StaticMethod(std::string_view name, LuaDoc doc = {}) {
        using S = luadetail::Sig<decltype(F)>;
        _registry.AddStatic(_info, name, luadetail::MakeStaticOf<F, typename S::Ret>(typename S::Args{}),
                            std::move(doc));
        return *this;
    }

    // A data member; read-only when the member is const.
    template <class M, class C>
    LuaClass& Field(std::string_view name, M C::*member, LuaDoc doc = {}) {
        static_assert(std::is_base_of_v<C, T>, "the member belongs to another class");
        auto get = [member](T& self) -> const M& { return self.*member; };
        if constexpr (std::is_const_v<M> || !std::is_copy_assignable_v<M>) {
            _registry.AddProperty(_info, name, luadetail::MakeAccessor<T>(get, nullptr), std::move(doc));
        } else {
            auto set = [member](T& self, const M& value) { self.*member = value; };
            _registry.AddProperty(_info, name, luadetail::MakeAccessor<T>(get, set), std::move(doc));
        }
        return *this;
    }

    // A list of engine objects, std::vector<Ref<U>>, seen by scripts as the list itself rather than
    // a copy: ListField<&UIElements::elements>("elements") (LuaList.h).
    template <auto Member>
    LuaClass& ListField(std::string_view name, LuaDoc doc = {}) {
        using M = luadetail::ListMember<decltype(Member)>;
        static_assert(std::is_base_of_v<typename M::Class, T> && std::is_base_of_v<Object, T>,
                      "a list field belongs to a registered engine class");
        using Ops = luadetail::ListOps<typename M::Class, typename M::Element, Member>;
        LuaListKind kind{_info.name + "." + std::string(name),
                         LuaClassName(_registry.State(), typeid(typename M::Element)),
                         &Ops::Size, &Ops::Push, &Ops::Set, &Ops::Check, &Ops::Resize};
        _registry.AddProperty(
            _info, name,
            std::make_unique<luadetail::ListAccessor<typename M::Class, typename M::Element, Member>>(
                std::move(kind)),
            std::move(doc));
        return *this;
    }

    template <class M, class C>
    LuaClass& ReadOnlyField(std::string_view name, M C::*member, LuaDoc doc = {}) {
        static_assert(std::is_base_of_v<C, T>, "the member belongs to another class");
        auto get = [member](T& self) -> const M& { return self.*member; };
        _registry.AddProperty(_info, name, luadetail::MakeAccessor<T>(get, nullptr), std::move(doc));
        return *this;
    }

    // A read-only property.
    template <class G>
    LuaClass& Property(std::string_view name, G getter, LuaDoc doc = {}) {
        _registry.AddProperty(_info, name, luadetail::MakeAccessor<T>(AdaptGetter(getter), nullptr),
                              std::move(doc));
        return *this;
    }

    template <class G, class S>
        requires(!std::is_convertible_v<S, LuaDoc>)
    LuaClass& Property(std::string_view name, G getter, S setter, LuaDoc doc = {}) {
        _registry.AddProperty(_info, name, luadetail::MakeAccessor<T>(AdaptGetter(getter), AdaptSetter(setter)),
                              std::move(doc));
        return *this;
    }

    // Static properties: getter V(), setter void(V).
    template <class G>
    LuaClass& StaticProperty(std::string_view name, G getter, LuaDoc doc = {}) {
        _registry.AddStaticProperty(_info, name, luadetail::MakeAccessor<void>(std::move(getter), nullptr),
                                    std::move(doc));
        return *this;
    }

    template <class G, class S>
        requires(!std::is_convertible_v<S, LuaDoc>)
    LuaClass& StaticProperty(std::string_view name, G getter, S setter, LuaDoc doc = {}) {
        _registry.AddStaticProperty(_info, name,
                                    luadetail::MakeAccessor<void>(std::move(getter), std::move(setter)),
                                    std::move(doc));
        return *this;
    }

    template <class V>
    LuaClass& Constant(std::string_view name, const V& value, LuaDoc doc = {}) {
        LuaPush(_registry.State(), value);
        _registry.AddConstant(_info, name, std::move(doc));
        return *this;
    }

private:
    template <class G>
    static auto AdaptGetter(G getter) {
        if constexpr (std::is_member_function_pointer_v<G>) {
            using R = typename luadetail::Sig<G>::Ret;
            return [getter](T& self) -> R { return (self.*getter)(); };
        } else {
            using R = typename luadetail::Sig<G>::Ret;
            return [getter](T& self) -> R { return getter(self); };
        }
    }

    template <class S>
    static auto AdaptSetter(S setter) {
        if constexpr (std::is_member_function_pointer_v<S>) {
            return AdaptMemberSetter(setter, typename luadetail::Sig<S>::Args{});
        } else {
            return AdaptCallableSetter(setter, typename luadetail::Sig<S>::Args{});
        }
    }
    template <class S, class V>
    static auto AdaptMemberSetter(S setter, luadetail::Types<V>) {
        return [setter](T& self, V value) { (self.*setter)(std::forward<V>(value)); };
    }
    template <class S, class P0, class V>
    static auto AdaptCallableSetter(S setter, luadetail::Types<P0, V>) {
        return [setter](T& self, V value) { setter(self, std::forward<V>(value)); };
    }

    LuaClassRegistry& _registry;
    LuaClassInfo& _info;
};

}  // namespace tw
