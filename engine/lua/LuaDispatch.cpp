/*
 * Chooses which C++ overload serves a Lua call. The closure's upvalue leads to the function set;
 * forms are filtered by argument count, then the cheapest match is called. If nothing fits, the
 * error lists what was given and each form's signature.
 */
#include <climits>

#include "engine/lua/LuaErrors.h"
#include "engine/lua/LuaInternal.h"
#include "engine/lua/LuaOverload.h"

namespace tw {

namespace {

std::string GivenKinds(lua_State* L, int first) {
    std::string out = "(";
    for (int i = first; i <= lua_gettop(L); ++i) {
        if (i > first) out += ", ";
        out += LuaDescribe(L, i);
    }
    return out + ")";
}

[[noreturn]] void RaiseNoOverload(lua_State* L, const LuaFunctionSet& set, bool arityKnown) {
    // A method's object sits in slot 1 and is left out of both the count and the listed kinds.
    int self = set.method ? 1 : 0;
    std::string candidates;
    for (const auto& o : set.overloads) {
        if (!candidates.empty()) candidates += ", ";
        candidates += o->Signature(L);
    }
    std::string given = GivenKinds(L, 1 + self);
    if (!arityKnown) {
        LuaRaise(L, "'" + set.qualified + "' has no form taking " + std::to_string(lua_gettop(L) - self) +
                        " arguments " + given + "; its forms are " + candidates);
    }
    LuaRaise(L, "no form of '" + set.qualified + "' takes " + given + "; its forms are " + candidates);
}

}  // namespace

int luainternal::DispatchSet(lua_State* L, const void* setPtr) {
    auto* set = static_cast<const LuaFunctionSet*>(setPtr);
    const auto& overloads = set->overloads;
    if (overloads.size() == 1) return overloads.front()->Call(L, *set);

    int given = lua_gettop(L);
    LuaOverload* sole = nullptr;
    LuaOverload* best = nullptr;
    int sameArity = 0;
    int bestCost = INT_MAX;
    for (const auto& o : overloads) {
        if (given < o->MinArity() || given > o->Arity()) continue;
        ++sameArity;
        sole = o.get();
        int cost = o->MatchCost(L);
        // A negative cost means no match. The strict comparison lets the earlier form win a tie:
        // costs 1, 0, 0 pick the second.
        if (cost >= 0 && cost < bestCost) {
            best = o.get();
            bestCost = cost;
        }
    }
    // One form of this arity reports its own precise argument errors.
    if (sameArity == 1) return sole->Call(L, *set);
    if (best) return best->Call(L, *set);
    // With no form of this arity the message gives the argument count; otherwise it gives only the
    // kinds.
    RaiseNoOverload(L, *set, sameArity > 0);
}

int LuaDispatch(lua_State* L) {
    // The upvalue is a bare pointer, so the set must outlive the closure.
    return luainternal::DispatchSet(L, lua_touserdata(L, lua_upvalueindex(1)));
}

}  // namespace tw
