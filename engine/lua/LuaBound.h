#pragma once
// Builds overloads and accessors from C++ callables: reads each argument with its conversion,
// calls, pushes the result. Every call is a boundary: a std::exception thrown by the callable is
// caught here and raised as a Lua error carrying its message; Lua errors raised while reading
// arguments unwind through these frames, so locals are destroyed.
//
// Parameters: any convertible type (LuaValues.h), pointers and references to registered classes.
// Optional parameters are declared once, at registration, with LuaOptional(defaults...) for the
// trailing ones: a script may pass nil for them or leave them out, and the callable receives the
// declared value. Pointers, callbacks, booleans and std::optional already take nil by their kind.
// Results: convertible types; Ref<T>, T* and T& of engine classes push the object; a plain
// registered class returned by value becomes a Lua-owned copy; std::tuple returns several values.
#include <exception>
#include <tuple>
#include <type_traits>
#include <utility>

#include "engine/lua/LuaErrors.h"
#include "engine/lua/LuaOverload.h"
#include "engine/lua/LuaValues.h"

namespace tw::luadetail {

template <class... A>
struct Types {};
}  // namespace tw::luadetail

namespace tw {
// The values of a function's trailing optional parameters, in order (see LuaOptional).
template <class... D>
struct LuaDefaults {
    std::tuple<D...> values;
};
// LuaOptional(std::string()) as the last argument of Method / StaticMethod / Function: the last
// parameter may be nil or absent and then receives an empty string.
template <class... D>
LuaDefaults<std::decay_t<D>...> LuaOptional(D&&... values) {
    return {std::tuple<std::decay_t<D>...>(std::forward<D>(values)...)};
}
}  // namespace tw

namespace tw::luadetail {

// ---- signatures of callables
template <class F, class = void>
struct Sig;
template <class R, class... A>
struct Sig<R (*)(A...)> {
    using Ret = R;
    using Args = Types<A...>;
    using Class = void;
};
template <class R, class... A>
struct Sig<R (*)(A...) noexcept> : Sig<R (*)(A...)> {};
template <class C, class R, class... A>
struct Sig<R (C::*)(A...)> {
    using Ret = R;
    using Args = Types<A...>;
    using Class = C;
};
template <class C, class R, class... A>
struct Sig<R (C::*)(A...) const> : Sig<R (C::*)(A...)> {};
template <class C, class R, class... A>
struct Sig<R (C::*)(A...) noexcept> : Sig<R (C::*)(A...)> {};
template <class C, class R, class... A>
struct Sig<R (C::*)(A...) const noexcept> : Sig<R (C::*)(A...)> {};

template <class M>
struct FunctorSig;
template <class L, class R, class... A>
struct FunctorSig<R (L::*)(A...)> {
    using Ret = R;
    using Args = Types<A...>;
    using Class = void;
};
template <class L, class R, class... A>
struct FunctorSig<R (L::*)(A...) const> : FunctorSig<R (L::*)(A...)> {};
template <class L, class R, class... A>
struct FunctorSig<R (L::*)(A...) noexcept> : FunctorSig<R (L::*)(A...)> {};
template <class L, class R, class... A>
struct FunctorSig<R (L::*)(A...) const noexcept> : FunctorSig<R (L::*)(A...)> {};
template <class F>
struct Sig<F, std::void_t<decltype(&F::operator())>> : FunctorSig<decltype(&F::operator())> {};

template <class T>
struct IsTuple : std::false_type {};
template <class... T>
struct IsTuple<std::tuple<T...>> : std::true_type {};

template <class R>
std::string ResultName(lua_State* L);
template <class Tuple, size_t... I>
std::string TupleNames(lua_State* L, std::index_sequence<I...>) {
    std::string out;
    ((out += (I == 0 ? "" : ", ") + ResultName<std::tuple_element_t<I, Tuple>>(L)), ...);
    return out;
}

// A registered class reached by pointer or reference rather than converted.
template <class P>
constexpr bool kNative = std::is_class_v<std::remove_cvref_t<P>> && !LuaConvertible<std::remove_cvref_t<P>>;

// ---- parameters
template <class P, class = void>
struct Param {
    using D = std::remove_cvref_t<P>;
    using Stored = D;
    static LuaRead Read(lua_State* L, int i, Stored& s) { return LuaConvert<D>::Read(L, i, s); }
    static int Cost(lua_State* L, int i) { return LuaConvert<D>::MatchCost(L, i); }
    static std::string Expected(lua_State* L) { return LuaConvert<D>::Expected(L); }
    static decltype(auto) Pass(Stored& s) {
        if constexpr (std::is_lvalue_reference_v<P>) {
            return (s);
        } else {
            return std::move(s);
        }
    }
};

template <class P>
struct Param<P, std::enable_if_t<kNative<P>>> {
    using D = std::remove_cvref_t<P>;
    using Stored = D*;
    static LuaRead Read(lua_State* L, int i, Stored& s) {
        LuaRead r = LuaReadNative<D>(L, i, s);
        return (r == LuaRead::Ok && !s) ? LuaRead::WrongType : r;  // a reference needs an object
    }
    static int Cost(lua_State* L, int i) { return LuaNativeMatchCost(L, i, typeid(D), false); }
    static std::string Expected(lua_State* L) { return LuaClassName(L, typeid(D)); }
    static D& Pass(Stored& s) { return *s; }
};

// The qualified name of the running function for messages: from its set, or, for a direct entry
// called without one, from the overload in the closure's upvalue.
inline const std::string& SiteName(lua_State* L, const LuaFunctionSet* set) {
    if (set) return set->qualified;
    return static_cast<const LuaOverload*>(lua_touserdata(L, lua_upvalueindex(1)))->set->qualified;
}

// The error path of ReadArg, kept out of line so that the reading itself inlines into the call.
template <class P>
[[noreturn, gnu::noinline, gnu::cold]] void RaiseArg(lua_State* L, const LuaFunctionSet* set, int index,
                                                     int number, LuaRead status) {
    LuaRaiseArgument(L, SiteName(L, set), number, index, status, Param<P>::Expected(L));
}

template <class P>
[[gnu::always_inline]] inline void ReadArg(lua_State* L, const LuaFunctionSet* set, int index, int number,
                                           typename Param<P>::Stored& out) {
    LuaRead r = Param<P>::Read(L, index, out);
    if (r != LuaRead::Ok) [[unlikely]]
        RaiseArg<P>(L, set, index, number, r);
}

// The object at index 1 as owner's C++ type T, or a Lua error naming the member.
template <class T>
T& ReadSelf(lua_State* L, const LuaClassInfo* owner, const std::string& qualified) {
    LuaBox* box = LuaToBox(L, 1);
    if (box && box->cls && box->cls->DerivesFrom(owner)) {
        if (void* ptr = LuaCastBox(*box, owner)) return *static_cast<T*>(ptr);
        LuaRaiseSelf(L, qualified, owner->name, LuaRead::Destroyed);
    }
    LuaRaiseSelf(L, qualified, owner->name, LuaRead::WrongType);
}

// ---- results
template <class R>
int PushResult(lua_State* L, R&& result) {
    using D = std::remove_cvref_t<R>;
    if constexpr (IsTuple<D>::value) {
        std::apply([&](const auto&... part) { (PushResult<decltype(part)>(L, part), ...); }, result);
        return static_cast<int>(std::tuple_size_v<D>);
    } else if constexpr (kNative<D>) {
        if constexpr (std::is_lvalue_reference_v<R>) {
            static_assert(std::is_base_of_v<Object, D>,
                          "a reference to a plain object cannot cross; return std::shared_ptr<T> or a copy");
            LuaPushObject<D>(L, const_cast<D*>(&result));
        } else {
            LuaPushShared<D>(L, std::make_shared<D>(std::forward<R>(result)));
        }
        return 1;
    } else {
        LuaPush<D>(L, result);
        return 1;
    }
}

template <class P>
std::string ParamList(lua_State* L) {
    return Param<P>::Expected(L);
}

// What a result of type R looks like to scripts (the reference's return and value types).
template <class R>
std::string ResultName([[maybe_unused]] lua_State* L) {
    using D = std::remove_cvref_t<R>;
    if constexpr (std::is_void_v<D>) {
        return {};
    } else if constexpr (IsTuple<D>::value) {
        return TupleNames<D>(L, std::make_index_sequence<std::tuple_size_v<D>>{});
    } else if constexpr (kNative<D>) {
        return LuaClassName(L, typeid(D));
    } else if constexpr (requires { LuaConvert<D>::Expected(L); }) {
        return LuaConvert<D>::Expected(L);
    } else {
        return "value";
    }
}

// ---- functions. Self is void for static functions; otherwise the callable is fn(Self&, A...).
// D is the LuaDefaults of the trailing optional parameters (LuaDefaults<> when there are none).
template <class Fn, class Self, class R, class D, class... A>
class BoundFunction;

template <class Fn, class Self, class R, class... D, class... A>
class BoundFunction<Fn, Self, R, LuaDefaults<D...>, A...> final : public LuaOverload {
public:
    BoundFunction(Fn fn, LuaDefaults<D...> defaults) : _fn(std::move(fn)), _defaults(std::move(defaults)) {}

    int Arity() const override { return static_cast<int>(sizeof...(A)) + (kMethod ? 1 : 0); }
    int MinArity() const override { return static_cast<int>(kRequired) + (kMethod ? 1 : 0); }
    int MatchCost(lua_State* L) const override { return Cost(L, std::index_sequence_for<A...>{}); }
    std::string Signature([[maybe_unused]] lua_State* L) const override {
        return Describe(L, std::index_sequence_for<A...>{});
    }
    std::string Returns(lua_State* L) const override { return ResultName<R>(L); }
    std::vector<std::string> Params([[maybe_unused]] lua_State* L) const override {
        return {ParamList<A>(L)...};
    }
    int Call(lua_State* L, const LuaFunctionSet& functionSet) override {
        return Enter(L, _fn, _defaults, &functionSet);
    }
    lua_CFunction DirectEntry() const override {
        if constexpr (kStateless) {
            return &DirectStateless;
        } else {
            return &Direct;
        }
    }

private:
    static constexpr bool kMethod = !std::is_void_v<Self>;
    static constexpr int kFirst = kMethod ? 2 : 1;
    static_assert(sizeof...(D) <= sizeof...(A), "more optional values than parameters");
    static constexpr size_t kRequired = sizeof...(A) - sizeof...(D);
    // A static function whose callable has no state is rebuilt from its type, so its direct entry
    // needs no upvalue until it reports an error.
    static constexpr bool kStateless = !kMethod && sizeof...(D) == 0 && std::is_empty_v<Fn> &&
                                       std::is_default_constructible_v<Fn>;

    static int Direct(lua_State* L) {
        auto* self = static_cast<BoundFunction*>(lua_touserdata(L, lua_upvalueindex(1)));
        return Enter(L, self->_fn, self->_defaults, self->set);
    }
    static int DirectStateless(lua_State* L) {
        Fn fn{};
        LuaDefaults<D...> none;
        return Enter(L, fn, none, nullptr);
    }

    // The boundary: a std::exception from the callable becomes a Lua error with its message.
    static int Enter(lua_State* L, Fn& fn, const LuaDefaults<D...>& defaults, const LuaFunctionSet* functionSet) {
        try {
            return Run(L, fn, defaults, functionSet, std::index_sequence_for<A...>{});
        } catch (const std::exception& e) {
            LuaPushExceptionMessage(L, SiteName(L, functionSet), e.what());
        }
        return lua_error(L);
    }

    template <size_t... I>
    static std::string Describe([[maybe_unused]] lua_State* L, std::index_sequence<I...>) {
        std::string out;
        ((out += (out.empty() ? "" : ", ") + ParamList<A>(L) + (I >= kRequired ? " or nil" : "")), ...);
        return "(" + out + ")";
    }

    template <size_t... I>
    int Cost([[maybe_unused]] lua_State* L, std::index_sequence<I...>) const {
        int total = 0;
        bool ok = true;
        [[maybe_unused]] auto add = [&](int cost) {
            if (cost < 0) ok = false;
            total += cost;
        };
        (add(I >= kRequired && lua_isnoneornil(L, kFirst + static_cast<int>(I))
                 ? 1
                 : Param<A>::Cost(L, kFirst + static_cast<int>(I))),
         ...);
        return ok ? total : -1;
    }

    // Argument I: read from the stack, or for an optional parameter given nil or nothing, its
    // declared value.
    template <size_t I, class P>
    static void Take(lua_State* L, const LuaDefaults<D...>& defaults, const LuaFunctionSet* functionSet,
                     typename Param<P>::Stored& out) {
        constexpr int index = kFirst + static_cast<int>(I);
        if constexpr (I >= kRequired) {
            if (lua_isnoneornil(L, index)) {
                out = static_cast<typename Param<P>::Stored>(std::get<I - kRequired>(defaults.values));
                return;
            }
        }
        ReadArg<P>(L, functionSet, index, static_cast<int>(I) + 1, out);
    }

    template <size_t... I>
    static int Run(lua_State* L, Fn& fn, [[maybe_unused]] const LuaDefaults<D...>& defaults,
                   const LuaFunctionSet* functionSet, std::index_sequence<I...>) {
        if constexpr (kMethod) {
            Self& self = ReadSelf<Self>(L, functionSet->owner, functionSet->qualified);
            std::tuple<typename Param<A>::Stored...> args;
            (Take<I, A>(L, defaults, functionSet, std::get<I>(args)), ...);
            if constexpr (std::is_void_v<R>) {
                fn(self, Param<A>::Pass(std::get<I>(args))...);
                return 0;
            } else {
                return PushResult<R>(L, fn(self, Param<A>::Pass(std::get<I>(args))...));
            }
        } else {
            std::tuple<typename Param<A>::Stored...> args;
            (Take<I, A>(L, defaults, functionSet, std::get<I>(args)), ...);
            if constexpr (std::is_void_v<R>) {
                fn(Param<A>::Pass(std::get<I>(args))...);
                return 0;
            } else {
                return PushResult<R>(L, fn(Param<A>::Pass(std::get<I>(args))...));
            }
        }
    }

    Fn _fn;
    LuaDefaults<D...> _defaults;
};

template <class Self, class Fn, class R, class Defaults, class... A>
std::unique_ptr<LuaOverload> MakeBound(Fn fn, Defaults defaults, Types<A...>) {
    return std::make_unique<BoundFunction<Fn, Self, R, Defaults, A...>>(std::move(fn), std::move(defaults));
}

// A static function from any callable.
template <class F, class Defaults = LuaDefaults<>>
std::unique_ptr<LuaOverload> MakeStatic(F f, Defaults defaults = {}) {
    using S = Sig<F>;
    static_assert(std::is_void_v<typename S::Class>, "a static function cannot be a member function pointer");
    return MakeBound<void, F, typename S::Ret>(std::move(f), std::move(defaults), typename S::Args{});
}

// A method of T from a member function pointer (of T or a base) or a callable taking the object first
// (T&, const T&, T* or const T*).
template <class T, class F, class R, class Defaults, class P0, class... A>
std::unique_ptr<LuaOverload> MakeMethodFromCallable(F f, Defaults defaults, Types<P0, A...>) {
    auto adapted = [f = std::move(f)](T& self, A... args) -> R {
        if constexpr (std::is_pointer_v<P0>) {
            return f(&self, std::forward<A>(args)...);
        } else {
            return f(self, std::forward<A>(args)...);
        }
    };
    return MakeBound<T, decltype(adapted), R>(std::move(adapted), std::move(defaults), Types<A...>{});
}

template <class T, class F, class R, class Defaults, class... A>
std::unique_ptr<LuaOverload> MakeMethodFromMember(F f, Defaults defaults, Types<A...>) {
    auto adapted = [f](T& self, A... args) -> R { return (self.*f)(std::forward<A>(args)...); };
    return MakeBound<T, decltype(adapted), R>(std::move(adapted), std::move(defaults), Types<A...>{});
}

// A static function from a function known at compile time: a stateless callable (see kStateless).
template <auto F, class R, class... A>
std::unique_ptr<LuaOverload> MakeStaticOf(Types<A...>) {
    auto call = [](A... args) -> R { return F(std::forward<A>(args)...); };
    return MakeBound<void, decltype(call), R>(std::move(call), LuaDefaults<>{}, Types<A...>{});
}

template <class T, class F, class Defaults = LuaDefaults<>>
std::unique_ptr<LuaOverload> MakeMethod(F f, Defaults defaults = {}) {
    using S = Sig<F>;
    if constexpr (std::is_member_function_pointer_v<F>) {
        static_assert(std::is_base_of_v<typename S::Class, T>,
                      "the member function belongs to another class");
        return MakeMethodFromMember<T, F, typename S::Ret>(f, std::move(defaults), typename S::Args{});
    } else {
        return MakeMethodFromCallable<T, F, typename S::Ret>(std::move(f), std::move(defaults),
                                                              typename S::Args{});
    }
}

// ---- accessors. Self is void for static members. G: V(Self&) or V(); S: void(Self&, V) or void(V),
// or std::nullptr_t for a read-only member.
template <class Self, class G, class S>
class BoundAccessor final : public LuaAccessor {
public:
    BoundAccessor(G getter, S setter) : _getter(std::move(getter)), _setter(std::move(setter)) {}

    int Get(lua_State* L) override {
        try {
            if constexpr (std::is_void_v<Self>) {
                return PushResult<decltype(_getter())>(L, _getter());
            } else {
                Self& self = ReadSelf<Self>(L, owner, qualified);
                return PushResult<decltype(_getter(self))>(L, _getter(self));
            }
        } catch (const std::exception& e) {
            LuaPushExceptionMessage(L, qualified, e.what());
        }
        return lua_error(L);
    }

    bool Writable() const override { return !std::is_same_v<S, std::nullptr_t>; }

    std::string ValueType(lua_State* L) const override {
        if constexpr (std::is_void_v<Self>) {
            return ResultName<std::invoke_result_t<G&>>(L);
        } else {
            return ResultName<std::invoke_result_t<G&, Self&>>(L);
        }
    }

    void Set(lua_State* L) override {
        if constexpr (!std::is_same_v<S, std::nullptr_t>) {
            try {
                using V = typename ValueOf<typename Sig<S>::Args>::type;
                if constexpr (std::is_void_v<Self>) {
                    typename Param<V>::Stored value{};
                    ReadValue<V>(L, value);
                    _setter(Param<V>::Pass(value));
                } else {
                    Self& self = ReadSelf<Self>(L, owner, qualified);
                    typename Param<V>::Stored value{};
                    ReadValue<V>(L, value);
                    _setter(self, Param<V>::Pass(value));
                }
                return;
            } catch (const std::exception& e) {
                LuaPushExceptionMessage(L, qualified, e.what());
            }
            lua_error(L);
        }
    }

private:
    template <class Args>
    struct ValueOf;
    template <class V>
    struct ValueOf<Types<V>> {
        using type = V;
    };
    template <class S0, class V>
    struct ValueOf<Types<S0, V>> {
        using type = V;
    };

    template <class V>
    void ReadValue(lua_State* L, typename Param<V>::Stored& value) {
        LuaRead r = Param<V>::Read(L, 3, value);
        if (r != LuaRead::Ok) LuaRaiseValue(L, qualified, 3, r, Param<V>::Expected(L));
    }

    G _getter;
    S _setter;
};

template <class Self, class G, class S>
std::unique_ptr<LuaAccessor> MakeAccessor(G getter, S setter) {
    return std::make_unique<BoundAccessor<Self, G, S>>(std::move(getter), std::move(setter));
}

}  // namespace tw::luadetail
