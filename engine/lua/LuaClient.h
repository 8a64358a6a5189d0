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

// A global function's name held by a caller that calls it often (every frame): the name is
// interned in the state once, so a call reads the global raw through it and calls what it holds
// then. Reassigning the global needs nothing from the holder; the next call runs the new function.
// A holder of a closed state or of another client, or of a dotted name, makes a plain named call.
class LuaHeldGlobal {
public:
    LuaHeldGlobal() = default;
    // A holder that calls by name (until a client holds it: LuaClient::HoldGlobal).
    explicit LuaHeldGlobal(std::string name) : _name(std::move(name)) {}
    const std::string& Name() const { return _name; }

private:
    friend class LuaClient;
    // The interned name in the state's registry; freed with the last copy while the state lives.
    struct Key {
        LuaState* state = nullptr;
        std::weak_ptr<const int> life;
        int ref = LUA_NOREF;
        ~Key();
    };
    std::string _name;
    std::shared_ptr<const Key> _key;
};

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
    [[gnu::always_inline]] bool CallFunction(std::string_view dottedName, const std::vector<LuaArg>& args) {
        lua_State* T = _callThread;
        if (!T || _callsRunning != 0 || !IsPlainName(dottedName)) return CallOnMainThread(dottedName, args);
        lua_pushlstring(T, dottedName.data(), dottedName.size());
        lua_rawget(T, LUA_GLOBALSINDEX);
        if (lua_type(T, -1) != LUA_TFUNCTION) return CallNotAFunction(dottedName, args);
        for (const auto& arg : args) arg.Push(T);
        return ProtectedCall(T, static_cast<int>(args.size()), dottedName);
    }
    // Holds a global function's name for the held calls below (made before the state exists, or
    // for a dotted name, the holder still calls by name).
    LuaHeldGlobal HoldGlobal(std::string_view name);
    // The same call through a held name: the global is read without the name being interned.
    [[gnu::always_inline]] bool CallFunction(const LuaHeldGlobal& held, const std::vector<LuaArg>& args) {
        lua_State* T = _callThread;
        const LuaHeldGlobal::Key* key = held._key.get();
        if (!T || _callsRunning != 0 || !key || key->state != _state.get() || key->life.expired()) {
            return CallOnMainThread(held._name, args);
        }
        lua_rawgeti(T, LUA_REGISTRYINDEX, key->ref);
        lua_rawget(T, LUA_GLOBALSINDEX);
        if (lua_type(T, -1) != LUA_TFUNCTION) return CallNotAFunction(held._name, args);
        for (const auto& arg : args) arg.Push(T);
        return ProtectedCall(T, static_cast<int>(args.size()), held._name);
    }
    // The same without values.
    [[gnu::always_inline]] bool CallFunction(const LuaHeldGlobal& held) {
        lua_State* T = _callThread;
        const LuaHeldGlobal::Key* key = held._key.get();
        if (!T || _callsRunning != 0 || !key || key->state != _state.get() || key->life.expired()) {
            return CallOnMainThread(held._name, {});
        }
        lua_rawgeti(T, LUA_REGISTRYINDEX, key->ref);
        lua_rawget(T, LUA_GLOBALSINDEX);
        if (lua_type(T, -1) != LUA_TFUNCTION) return CallNotAFunction(held._name, {});
        return ProtectedCall(T, 0, held._name);
    }
    // The same without values.
    [[gnu::always_inline]] bool CallFunction(std::string_view dottedName) {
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
