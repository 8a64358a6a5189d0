#pragma once
// LuaRef: a Lua value kept in the registry for C++. LuaFunction: a LuaRef to a function, with
// protected calls.
//
// Lifetime is explicit: Release() frees the registry slot for every copy at once, and from then
// on the reference is empty — pushing it pushes nil and calling it does nothing and returns false,
// without logging. The slot is also freed when the last copy goes, and every reference turns empty
// when its state closes, so a reference may outlive its state safely.
//
// Calls run in protected mode on the state's main thread; errors are logged with their Lua traceback
// through tw::EngineLog::Error ("Lua error in <name>: ...") and reported as false / nullopt.
// References belong to the main thread: copy, call, release and destroy them there only.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/lua/LuaConvert.h"
#include "engine/lua/LuaConvertContainers.h"
#include "engine/lua/LuaNative.h"
#include "engine/lua/LuaValueTable.h"

namespace tw {

class LuaState;
class LuaArg;

class LuaRef {
public:
    LuaRef() = default;
    // A reference to the value at index of a LuaState's stack (any of its threads); nil gives an empty one.
    static LuaRef FromStack(lua_State* L, int index);

    bool IsEmpty() const;
    explicit operator bool() const { return !IsEmpty(); }
    // Frees the slot for every copy; later pushes give nil and calls do nothing.
    void Release();
    // Pushes the value (nil when empty or of another state); false when nothing was referenced.
    bool Push(lua_State* L) const;
    // The owning state, or null when empty.
    LuaState* Owner() const;
    // Raw equality of the referenced values (two empty references are equal).
    bool SameValue(const LuaRef& other) const;

protected:
    struct Slot;
    std::shared_ptr<Slot> _slot;
};

class LuaFunction : public LuaRef {
public:
    LuaFunction() = default;
    // A reference to the function at index; any other value gives an empty reference.
    static LuaFunction FromStack(lua_State* L, int index);

    // The label used in error logs (a global's dotted name, "Looper Update", ...); shared by copies.
    static constexpr const char* kDefaultName = "Lua function";
    void SetName(std::string name);
    std::string Name() const;

    // Calls with the arguments, results ignored; false when empty or when the call failed.
    template <class... A>
    bool Call(const A&... args) const;
    // Calls and converts the first result (or, for R = std::tuple<...>, the first results).
    template <class R, class... A>
    std::optional<R> Invoke(const A&... args) const;
    // Calls with a list of values of mixed kinds, results ignored.
    bool CallList(const std::vector<LuaArg>& args) const;
    // Call() without arguments, in one step: the path of callbacks run every frame.
    bool CallNoArgs() const;

    // A std::function that calls this function (a copy of the reference; it turns into a no-op
    // returning R{} once the reference is released).
    template <class Sig>
    std::function<Sig> ToStdFunction() const;

private:
    // Pushes the message handler and the function on the main thread; returns that thread, or null
    // when empty or closed.
    lua_State* PushForCall() const;
    // Protected call of what PushForCall pushed (handler at handlerIndex) with nargs arguments above
    // it. On success the results are left; on failure the error is logged.
    bool CallPushed(int handlerIndex, int nargs, int nresults) const;
    void LogBadResult(lua_State* L, int index, const std::string& expected) const;

    template <class R>
    std::optional<R> ReadResults(lua_State* L, int first) const;
};

template <>
struct LuaConvert<LuaRef> {
    static void Push(lua_State* L, const LuaRef& ref) { ref.Push(L); }
    static LuaRead Read(lua_State* L, int i, LuaRef& out) {
        out = LuaRef::FromStack(L, i);
        return LuaRead::Ok;
    }
    static int MatchCost(lua_State*, int) { return 3; }
    static std::string Expected(lua_State*) { return "any value"; }
};

template <>
struct LuaConvert<LuaFunction> {
    static void Push(lua_State* L, const LuaFunction& fn) { fn.Push(L); }
    static LuaRead Read(lua_State* L, int i, LuaFunction& out) {
        if (lua_isnoneornil(L, i)) {
            out = LuaFunction();
            return LuaRead::Ok;
        }
        if (!lua_isfunction(L, i)) return LuaRead::WrongType;
        out = LuaFunction::FromStack(L, i);
        return LuaRead::Ok;
    }
    static int MatchCost(lua_State* L, int i) {
        return lua_isfunction(L, i) ? 0 : lua_isnoneornil(L, i) ? 1 : -1;
    }
    static std::string Expected(lua_State*) { return "function"; }
};

// A script function taken as a C++ callback (nil gives an empty std::function).
template <class R, class... A>
struct LuaConvert<std::function<R(A...)>> {
    static LuaRead Read(lua_State* L, int i, std::function<R(A...)>& out) {
        LuaFunction fn;
        LuaRead r = LuaConvert<LuaFunction>::Read(L, i, fn);
        if (r == LuaRead::Ok) out = fn ? fn.ToStdFunction<R(A...)>() : nullptr;
        return r;
    }
    static int MatchCost(lua_State* L, int i) { return LuaConvert<LuaFunction>::MatchCost(L, i); }
    static std::string Expected(lua_State*) { return "function"; }
};

template <class... A>
bool LuaFunction::Call(const A&... args) const {
    lua_State* L = PushForCall();
    if (!L) return false;
    int top = lua_gettop(L) - 2;
    (LuaPush(L, args), ...);
    bool ok = CallPushed(top + 1, static_cast<int>(sizeof...(A)), 0);
    lua_settop(L, top);
    return ok;
}

namespace luadetail {
template <class R>
struct ResultCount {
    static constexpr int value = 1;
};
template <class... T>
struct ResultCount<std::tuple<T...>> {
    static constexpr int value = static_cast<int>(sizeof...(T));
};
template <class T>
constexpr bool kViewType = std::is_same_v<T, std::string_view> || std::is_same_v<T, const char*>;
}  // namespace luadetail

template <class R>
std::optional<R> LuaFunction::ReadResults(lua_State* L, int first) const {
    static_assert(!luadetail::kViewType<R>, "a view does not outlive the call; take std::string");
    R out{};
    if constexpr (luadetail::ResultCount<R>::value == 1 && !std::is_same_v<R, std::tuple<>>) {
        if (LuaConvert<R>::Read(L, first, out) != LuaRead::Ok) {
            LogBadResult(L, first, LuaConvert<R>::Expected(L));
            return std::nullopt;
        }
    } else {
        bool ok = true;
        int index = first;
        std::apply(
            [&](auto&... part) {
                auto readOne = [&](auto& value) {
                    using V = std::remove_cvref_t<decltype(value)>;
                    if (ok && LuaConvert<V>::Read(L, index, value) != LuaRead::Ok) {
                        LogBadResult(L, index, LuaConvert<V>::Expected(L));
                        ok = false;
                    }
                    ++index;
                };
                (readOne(part), ...);
            },
            out);
        if (!ok) return std::nullopt;
    }
    return out;
}

template <class R, class... A>
std::optional<R> LuaFunction::Invoke(const A&... args) const {
    lua_State* L = PushForCall();
    if (!L) return std::nullopt;
    int top = lua_gettop(L) - 2;
    (LuaPush(L, args), ...);
    std::optional<R> out;
    if (CallPushed(top + 1, static_cast<int>(sizeof...(A)), luadetail::ResultCount<R>::value)) {
        out = ReadResults<R>(L, top + 2);
    }
    lua_settop(L, top);
    return out;
}

template <class Sig>
struct LuaStdFunctionMaker;
template <class R, class... A>
struct LuaStdFunctionMaker<R(A...)> {
    static std::function<R(A...)> Make(const LuaFunction& fn) {
        return [fn](A... args) -> R {
            if constexpr (std::is_void_v<R>) {
                fn.Call(args...);
            } else {
                return fn.template Invoke<R>(args...).value_or(R{});
            }
        };
    }
};

template <class Sig>
std::function<Sig> LuaFunction::ToStdFunction() const {
    return LuaStdFunctionMaker<Sig>::Make(*this);
}

}  // namespace tw
