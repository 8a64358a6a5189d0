#pragma once
// LuaGlobalFunction: a held reference to the function in a global, for C++ code that calls the
// same global often (every frame). The function and the global's interned name stay in the
// registry, so a call doesn't hash the name again; before each call one raw lookup by that name
// and a raw comparison check that the global still holds the same function. When a script has
// reassigned the global, the reference follows it: a new function is taken and called, anything
// else is reported missing exactly as LuaState::CallGlobal reports it. Dotted names ("Game.Tick")
// are looked up in full on every call.
//
//   tw::LuaGlobalFunction tick(&state, "OnTick");
//   tick.Call(dt);   // as state.CallGlobal("OnTick", dt), without the lookup by text
//
// Main thread only, like every LuaRef; empty (calls do nothing, return false) once its state closes.
#include <string>
#include <vector>

#include "engine/lua/LuaArg.h"
#include "engine/lua/LuaRef.h"
#include "engine/lua/LuaState.h"

namespace tw {

class LuaGlobalFunction {
public:
    LuaGlobalFunction() = default;
    // Empty when state is null.
    LuaGlobalFunction(LuaState* state, std::string name);

    const std::string& Name() const { return _name; }
    // False once the state has closed (or for a default-made one).
    explicit operator bool() const { return static_cast<bool>(_key); }

    // Calls with the values, results ignored; false when the global is no function (logged) or the
    // call failed (logged with its traceback).
    template <class... A>
    bool Call(const A&... args) {
        if (Current()) return _function.Call(args...);
        LuaState* state = _key.Owner();
        return state && state->CallGlobal(_name, args...);
    }
    bool CallList(const std::vector<LuaArg>& args);

private:
    // Whether _function is the global's function now, taking the new one when it was reassigned.
    bool Current();

    std::string _name;
    bool _dotted = false;
    LuaRef _key;  // the name as an interned Lua string
    LuaFunction _function;
};

}  // namespace tw
