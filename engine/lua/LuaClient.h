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
    bool CallFunction(std::string_view dottedName, const std::vector<LuaArg>& args);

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
    bool CallOnMainThread(std::string_view dottedName, const std::vector<LuaArg>& args);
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
