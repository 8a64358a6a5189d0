#pragma once
// LuaClient: the component that owns the Lua state of a game and drives it from the frame.
//
// Creation (the component's creation hook, or Initialize() when its object is not live yet) runs,
// in order: the client becomes the process's client instance; InitLoader(); a new LuaState (the
// standard libraries and the layer's globals); OpenLibs() (the engine's script table `Engine`);
// the stack is cleared; Bind() registers classes; LoadLuaFiles(), which ends in OnLoadFinished(),
// whose base starts the per-frame looper; the client subscribes to scene loads. A game's client
// derives from this one, overrides the hooks and starts its main script from StartMain().
//
// Every frame while the looper runs: OnUpdate -> Looper "Update" (scaled delta), OnLateUpdate ->
// "LateUpdate", OnFixedUpdate -> "FixedUpdate" (fixed step). A finished scene load notifies the
// remembered scene-loaded function and the "SceneLoaded" subscribers (LuaLooper.h).
//
// CallFunction is the door for C++ callers of named globals. It runs calls on a thread of the state
// kept for them, whose first stack slot holds the traceback handler, so a call pushes nothing but
// the function and its arguments.
//
// Destruction closes the state; every function reference turns empty. When the state is running
// a call at that moment (a script destroyed the client's object), closing waits for the next
// frame start, so the running call returns first.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/lua/LuaState.h"

namespace tw {

class Runtime;

class LuaClient : public Behaviour {
public:
    LuaClient() = default;
    ~LuaClient() override;

    std::string TypeName() const override { return "LuaClient"; }

    // The client created last and not destroyed since; null when there is none.
    static LuaClient* Instance() { return _instance; }

    // The state; null before creation and after destruction.
    LuaState* State() const { return _state.get(); }
    // True once OnLoadFinished started the looper.
    bool IsLooping() const { return _looping; }

    // Runs the creation steps now unless they have run already.
    void Initialize();

    // Calls the global function at a dotted path with the values, results ignored: false (logged
    // with the Lua traceback) when it is missing or raises. Nothing without a state.
    // The fast road is inline: a plain global function, called on the calls thread with its
    // resident handler (three API calls and the protected call).
    bool CallFunction(std::string_view dottedName, const std::vector<LuaArg>& args) {
        lua_State* T = _callThread;
        if (!T || _callsRunning != 0 || !IsPlainName(dottedName)) return CallOnMainThread(dottedName, args);
        lua_pushlstring(T, dottedName.data(), dottedName.size());
        lua_rawget(T, LUA_GLOBALSINDEX);
        if (lua_type(T, -1) != LUA_TFUNCTION) return CallNotAFunction(dottedName, args);
        for (const auto& arg : args) arg.Push(T);
        return ProtectedCall(T, static_cast<int>(args.size()), dottedName);
    }
    // The same without values.
    bool CallFunction(std::string_view dottedName) {
        lua_State* T = _callThread;
        if (!T || _callsRunning != 0 || !IsPlainName(dottedName)) return CallOnMainThread(dottedName, {});
        lua_pushlstring(T, dottedName.data(), dottedName.size());
        lua_rawget(T, LUA_GLOBALSINDEX);
        if (lua_type(T, -1) != LUA_TFUNCTION) return CallNotAFunction(dottedName, {});
        return ProtectedCall(T, 0, dottedName);
    }

protected:
    void OnCreate() override { Initialize(); }
    void OnUpdate() override;
    void OnLateUpdate() override;
    void OnFixedUpdate() override;
    void OnDestroy() override { Destroy(); }

    // The steps of creation, in their order.
    virtual void InitLoader() {}
    virtual void OpenLibs();
    virtual void Bind() {}
    virtual void LoadLuaFiles() { OnLoadFinished(); }
    virtual void OnLoadFinished() { StartLooper(); }
    // Running the main script (a game's client defines them).
    virtual void StartMain() {}
    virtual void CallMain() {}
    // Closes the state.
    virtual void Destroy();

    void StartLooper() { _looping = true; }

private:
    void OnSceneLoaded(Scene& scene);
    // The calls thread, made on first use; null while a call runs on it (a nested call then takes
    // the main thread).
    lua_State* CallThread();
    [[gnu::noinline]] bool CallOnMainThread(std::string_view dottedName, const std::vector<LuaArg>& args);
    // The calls thread's lookup found no function: drop it and take the main thread's road.
    [[gnu::noinline]] bool CallNotAFunction(std::string_view dottedName, const std::vector<LuaArg>& args);
    // No dot: a name of the global table itself (a literal name's test folds away).
    static bool IsPlainName(std::string_view name) { return name.find('.') == std::string_view::npos; }
    // The function and its values are pushed above the handler in slot 1; with no results kept, a
    // call that returns leaves the handler alone on the stack.
    bool ProtectedCall(lua_State* T, int nargs, std::string_view dottedName) {
        ++_callsRunning;
        int status = lua_pcall(T, nargs, 0, 1);
        --_callsRunning;
        if (status != 0) ReportCallError(T, dottedName);
        return status == 0;
    }
    [[gnu::noinline]] static void ReportCallError(lua_State* T, std::string_view dottedName);

    std::unique_ptr<LuaState> _state;
    lua_State* _callThread = nullptr;
    int _callThreadRef = LUA_NOREF;
    int _callsRunning = 0;
    bool _initialized = false;
    bool _looping = false;
    Runtime* _sceneRuntime = nullptr;
    int _sceneListener = 0;

    // Set by Initialize, cleared by Destroy (which destruction always runs).
    static inline LuaClient* _instance = nullptr;
};

}  // namespace tw
