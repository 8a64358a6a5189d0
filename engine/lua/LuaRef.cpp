/*
 * Keeps Lua values reachable from C++ by storing them in the Lua registry, with one Slot shared
 * among the copies of a reference. The Slot pairs the registry index with a weak token of the
 * state's life, so a release through one copy, or the end of the state, turns them all empty.
 * Function calls push a message handler, then the function, then the arguments, and the stack is
 * cut back to its earlier height afterwards.
 */
#include "engine/lua/LuaRef.h"

#include "engine/lua/LuaArg.h"
#include "engine/lua/LuaLog.h"
#include "engine/lua/LuaState.h"

namespace tw {

struct LuaRef::Slot {
    LuaState* state = nullptr;
    std::weak_ptr<const int> life;
    int ref = LUA_NOREF;
    std::string name = LuaFunction::kDefaultName;

    bool Alive() const { return ref != LUA_NOREF && !life.expired(); }
    void Free() {
        // Once the life token has expired the state pointer must not be followed, so the index is
        // then only forgotten.
        if (Alive()) luaL_unref(state->Raw(), LUA_REGISTRYINDEX, ref);
        ref = LUA_NOREF;
    }
    ~Slot() { Free(); }
};

LuaRef LuaRef::FromStack(lua_State* L, int index) {
    LuaRef out;
    if (lua_isnoneornil(L, index)) return out;
    LuaState* state = LuaState::From(L);
    if (!state) return out;
    // luaL_ref pops what it stores, so a copy is pushed to leave the caller's stack as it was.
    lua_pushvalue(L, index);
    auto slot = std::make_shared<Slot>();
    slot->state = state;
    slot->life = state->LifeToken();
    slot->ref = luaL_ref(L, LUA_REGISTRYINDEX);
    out._slot = std::move(slot);
    return out;
}

bool LuaRef::IsEmpty() const {
    return !_slot || !_slot->Alive();
}

void LuaRef::Release() {
    if (_slot) _slot->Free();
}

bool LuaRef::Push(lua_State* L) const {
    // A registry index has meaning only in its own state; in another it could name an unrelated
    // value.
    if (IsEmpty() || LuaState::From(L) != _slot->state) {
        lua_pushnil(L);
        return false;
    }
    lua_rawgeti(L, LUA_REGISTRYINDEX, _slot->ref);
    return true;
}

LuaState* LuaRef::Owner() const {
    return IsEmpty() ? nullptr : _slot->state;
}

bool LuaRef::SameValue(const LuaRef& other) const {
    if (IsEmpty() || other.IsEmpty()) return IsEmpty() && other.IsEmpty();
    if (_slot == other._slot) return true;
    if (_slot->state != other._slot->state) return false;
    lua_State* L = _slot->state->Raw();
    lua_rawgeti(L, LUA_REGISTRYINDEX, _slot->ref);
    lua_rawgeti(L, LUA_REGISTRYINDEX, other._slot->ref);
    bool same = lua_rawequal(L, -1, -2) != 0;
    lua_pop(L, 2);
    return same;
}

LuaFunction LuaFunction::FromStack(lua_State* L, int index) {
    LuaFunction out;
    if (!lua_isfunction(L, index)) return out;
    static_cast<LuaRef&>(out) = LuaRef::FromStack(L, index);
    return out;
}

void LuaFunction::SetName(std::string name) {
    if (_slot) _slot->name = std::move(name);
}

// The label outlives Release(), which frees the registry entry but keeps the slot; a reference
// that never had a slot gives an empty string.
std::string LuaFunction::Name() const {
    return _slot ? _slot->name : std::string();
}

lua_State* LuaFunction::PushForCall() const {
    if (IsEmpty()) return nullptr;
    LuaState* state = _slot->state;
    lua_State* L = state->Raw();
    state->PushMessageHandler();
    lua_rawgeti(L, LUA_REGISTRYINDEX, _slot->ref);
    return L;
}

bool LuaFunction::CallPushed(int handlerIndex, int nargs, int nresults) const {
    // Held for the call: it may release this reference or drop the object holding it.
    std::shared_ptr<Slot> slot = _slot;
    return slot->state->CallWithHandler(handlerIndex, nargs, nresults, slot->name);
}

bool LuaFunction::CallNoArgs() const {
    if (IsEmpty()) return false;
    // Held for the call: it may release this reference or drop the object holding it.
    std::shared_ptr<Slot> slot = _slot;
    LuaState* state = slot->state;
    lua_State* L = state->Raw();
    int top = lua_gettop(L);
    state->PushMessageHandler();
    lua_rawgeti(L, LUA_REGISTRYINDEX, slot->ref);
    bool ok = state->CallWithHandler(top + 1, 0, 0, slot->name);
    lua_settop(L, top);
    return ok;
}

void LuaFunction::LogBadResult(lua_State* L, int index, const std::string& expected) const {
    LogLuaError("Lua: '" + Name() + "' returned " + LuaDescribe(L, index) + ", " + expected + " expected");
}

bool LuaFunction::CallList(const std::vector<LuaArg>& args) const {
    lua_State* L = PushForCall();
    if (!L) return false;
    // Leaves out the handler and function just pushed: with 3 values before, the height is now 5
    // and top is 3, so the handler sits at 4, the function at 5 and the arguments from 6.
    int top = lua_gettop(L) - 2;
    for (const auto& arg : args) arg.Push(L);
    bool ok = CallPushed(top + 1, static_cast<int>(args.size()), 0);
    lua_settop(L, top);
    return ok;
}

}  // namespace tw
