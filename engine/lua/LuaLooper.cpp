/*
 * Keeps one subscriber list per phase and calls its entries when the engine reports that phase.
 * Scripts reach Add, Remove and Count through closures in the Looper table, while Update,
 * LateUpdate, FixedUpdate and OnSceneLoaded all go through Run. The two sides meet in List: while
 * its running counter is above zero, entries are only marked as removed and new ones go at the
 * end, so a subscriber can change the list that is calling it. Marked entries are erased once no
 * pass over that list is active.
 */
#include "engine/lua/LuaLooper.h"

#include <algorithm>

#include "engine/lua/LuaErrors.h"
#include "engine/lua/LuaState.h"

namespace tw {

namespace {

// Indexed by the value of Phase, in both directions, so the order has to match the enum and the
// length kPhaseCount.
constexpr const char* kPhaseNames[] = {"Update", "LateUpdate", "FixedUpdate", "SceneLoaded"};

LuaLooper& UpvalueLooper(lua_State* L) {
    return *static_cast<LuaLooper*>(lua_touserdata(L, lua_upvalueindex(1)));
}

LuaLooper::Phase CheckPhase(lua_State* L, const char* operation) {
    LuaLooper::Phase phase{};
    size_t size = 0;
    const char* name = lua_tolstring(L, 1, &size);
    // lua_tolstring gives null for anything but a string or number. A number is turned into text
    // and then fails as an unknown phase.
    if (!name || !LuaLooper::ParsePhase(std::string_view(name, size), phase)) {
        LuaRaise(L, std::string("Looper.") + operation + ": unknown phase " +
                        (name ? "'" + std::string(name, size) + "'" : std::string(luaL_typename(L, 1))) +
                        " (Update, LateUpdate, FixedUpdate or SceneLoaded)");
    }
    return phase;
}

void CheckFunction(lua_State* L, const char* operation) {
    if (!lua_isfunction(L, 2)) {
        LuaRaise(L, std::string("Looper.") + operation + ": function expected, got " + luaL_typename(L, 2));
    }
}

int LooperAdd(lua_State* L) {
    LuaLooper::Phase phase = CheckPhase(L, "Add");
    CheckFunction(L, "Add");
    bool added = UpvalueLooper(L).Add(phase, LuaFunction::FromStack(L, 2), LuaRef::FromStack(L, 3));
    lua_pushboolean(L, added);
    return 1;
}

int LooperRemove(lua_State* L) {
    LuaLooper::Phase phase = CheckPhase(L, "Remove");
    CheckFunction(L, "Remove");
    // Temporary references, only to compare with the subscribed ones.
    LuaFunction fn = LuaFunction::FromStack(L, 2);
    LuaRef self = LuaRef::FromStack(L, 3);
    bool removed = UpvalueLooper(L).Remove(phase, fn, self);
    fn.Release();
    self.Release();
    lua_pushboolean(L, removed);
    return 1;
}

int LooperCount(lua_State* L) {
    LuaLooper::Phase phase = CheckPhase(L, "Count");
    lua_pushnumber(L, static_cast<lua_Number>(UpvalueLooper(L).Count(phase)));
    return 1;
}

}  // namespace

LuaLooper::LuaLooper(LuaState& state) : _state(state) {
    lua_State* L = state.Raw();
    lua_createtable(L, 0, 3);
    const std::pair<const char*, lua_CFunction> functions[] = {
        {"Add", LooperAdd}, {"Remove", LooperRemove}, {"Count", LooperCount}};
    for (const auto& [name, fn] : functions) {
        // A raw pointer: the looper has to stay at this address for as long as scripts can call
        // the table.
        lua_pushlightuserdata(L, this);
        lua_pushcclosure(L, fn, 1);
        lua_setfield(L, -2, name);
    }
    lua_setfield(L, LUA_GLOBALSINDEX, "Looper");
}

const char* LuaLooper::PhaseName(Phase phase) {
    return kPhaseNames[static_cast<int>(phase)];
}

bool LuaLooper::ParsePhase(std::string_view name, Phase& out) {
    for (int k = 0; k < kPhaseCount; ++k) {
        if (name == kPhaseNames[k]) {
            out = static_cast<Phase>(k);
            return true;
        }
    }
    return false;
}

bool LuaLooper::Add(Phase phase, LuaFunction fn, LuaRef self) {
    if (!fn) return false;
    List& list = _lists[static_cast<int>(phase)];
    for (const auto& s : list.subscribers) {
        // Marked entries are ignored, so a function removed during a pass can be added again at
        // once. The old entry stays marked beside the new one until Compact.
        if (!s.removed && s.fn.SameValue(fn) && s.self.SameValue(self)) return false;
    }
    if (fn.Name() == LuaFunction::kDefaultName) {
        fn.SetName(std::string("Looper ") + PhaseName(phase));  // a label for its error logs
    }
    list.subscribers.push_back({std::move(fn), std::move(self), false});
    return true;
}

bool LuaLooper::Remove(Phase phase, const LuaFunction& fn, const LuaRef& self) {
    List& list = _lists[static_cast<int>(phase)];
    for (auto& s : list.subscribers) {
        if (!s.removed && s.fn.SameValue(fn) && s.self.SameValue(self)) {
            s.removed = true;
            // Erasing during a pass would shift later entries under Run's index and make it skip
            // one, so then only the mark is set.
            if (list.running == 0) Compact(list);
            return true;
        }
    }
    return false;
}

size_t LuaLooper::Count(Phase phase) const {
    const auto& subscribers = _lists[static_cast<int>(phase)].subscribers;
    return static_cast<size_t>(std::count_if(subscribers.begin(), subscribers.end(),
                                             [](const Subscriber& s) { return !s.removed; }));
}

void LuaLooper::Compact(List& list) {
    // Callers must make sure that running is 0, since this moves entries.
    std::erase_if(list.subscribers, [](const Subscriber& s) { return s.removed; });
}

template <class... A>
void LuaLooper::Run(Phase phase, const A&... args) {
    List& list = _lists[static_cast<int>(phase)];
    // A depth, not a flag, because a subscriber may start the same phase again. The inner pass
    // goes from 1 to 2 and back to 1 without erasing; the outer one reaches 0 and compacts.
    ++list.running;
    // With three subscribers, one added by the second lands at index 3 and is not reached, as
    // count stays 3.
    const size_t count = list.subscribers.size();  // later additions wait for the next pass
    for (size_t i = 0; i < count; ++i) {
        // Looked up afresh at each index, so a removal made by an earlier subscriber takes effect
        // in this pass.
        if (list.subscribers[i].removed) continue;
        // Copies: the call may add subscribers (moving the vector) or remove this one.
        LuaFunction fn = list.subscribers[i].fn;
        LuaRef self = list.subscribers[i].self;
        if (self) {
            fn.Call(self, args...);
        } else {
            fn.Call(args...);
        }
    }
    if (--list.running == 0) Compact(list);
}

void LuaLooper::Update(float deltaTime) {
    Run(Phase::Update, deltaTime);
}

void LuaLooper::LateUpdate() {
    Run(Phase::LateUpdate);
}

void LuaLooper::FixedUpdate(float fixedDeltaTime) {
    Run(Phase::FixedUpdate, fixedDeltaTime);
}

void LuaLooper::OnSceneLoaded(int buildIndex, const std::string& sceneName) {
    if (_sceneLoaded) {
        // Called through a copy, because the script may lead to SetSceneLoadedFunction and replace
        // the member during its own call.
        LuaFunction fn = _sceneLoaded;
        fn.Call(buildIndex);
    }
    Run(Phase::SceneLoaded, buildIndex, sceneName);
}

void LuaLooper::SetSceneLoadedFunction(LuaFunction fn) {
    _sceneLoaded = std::move(fn);
}

}  // namespace tw
