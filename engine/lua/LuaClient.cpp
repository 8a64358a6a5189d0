/*
 * Builds a client's Lua state once, feeds it frame and scene events, carries C++ calls into it and
 * closes it. Calls by name prefer a separate Lua thread created on demand; whatever that thread
 * can't serve goes to the state's own lookup. Both threads share one registry and one set of
 * globals, so closing the state ends both, and Destroy first checks whether either is still
 * running code.
 */
#include "engine/lua/LuaClient.h"

#include "engine/core/Runtime.h"
#include "engine/lua/EngineModule.h"
#include "engine/lua/LuaLog.h"
#include "engine/lua/LuaLooper.h"

namespace tw {

LuaClient::~LuaClient() {
    if (_state) Destroy();
    if (_instance == this) _instance = nullptr;
}

void LuaClient::Initialize() {
    if (_initialized) return;
    // Set before the hooks run, so a hook that calls Initialize again returns at once. Destroy
    // leaves it set: a destroyed client does not start again.
    _initialized = true;
    _instance = this;
    InitLoader();
    _state = std::make_unique<LuaState>();
    OpenLibs();
    _state->ClearStack();
    Bind();
    LoadLuaFiles();
    if (Runtime* runtime = Runtime::Current()) {
        _sceneRuntime = runtime;
        Ref<LuaClient> self(this);
        _sceneListener = runtime->AddSceneLoaded([self](Scene& scene, LoadSceneMode) {
            if (LuaClient* client = self.Get()) client->OnSceneLoaded(scene);
        });
    }
}

LuaHeldGlobal::Key::~Key() {
    // An expired life token means the registry went with the state, so there is nothing left to
    // unref.
    if (!life.expired()) luaL_unref(state->Raw(), LUA_REGISTRYINDEX, ref);
}

LuaHeldGlobal LuaClient::HoldGlobal(std::string_view name) {
    LuaHeldGlobal held{std::string(name)};
    if (!_state || !IsPlainName(name)) return held;
    lua_State* L = _state->Raw();
    auto key = std::make_shared<LuaHeldGlobal::Key>();
    key->state = _state.get();
    key->life = _state->LifeToken();
    lua_pushlstring(L, name.data(), name.size());
    key->ref = luaL_ref(L, LUA_REGISTRYINDEX);
    held._key = std::move(key);
    return held;
}

lua_State* LuaClient::CallThread() {
    if (!_state || _callsRunning > 0) return nullptr;
    if (!_callThread) {
        lua_State* L = _state->Raw();
        _callThread = lua_newthread(L);
        // luaL_ref pops the thread and anchors it; unanchored, it could be garbage collected.
        _callThreadRef = luaL_ref(L, LUA_REGISTRYINDEX);
        _state->PushMessageHandler();
        // The handler lands in slot 1, the index ProtectedCall gives lua_pcall.
        lua_xmove(L, _callThread, 1);
    }
    return _callThread;
}

bool LuaClient::CallNotAFunction(std::string_view dottedName, const std::vector<LuaArg>& args) {
    lua_settop(_callThread, 1);
    return CallOnMainThread(dottedName, args);
}

// The first call (which makes the calls thread), dotted names, nested calls and names that are no
// function: the main thread's lookup honours metatables and logs what is missing.
bool LuaClient::CallOnMainThread(std::string_view dottedName, const std::vector<LuaArg>& args) {
    if (!_state) return false;
    // This can't loop: CallThread has set _callThread, so if the retry finds no function and
    // returns here, the test fails and CallGlobalList runs.
    if (!_callThread && _callsRunning == 0 && IsPlainName(dottedName) && CallThread()) {
        return CallFunction(dottedName, args);
    }
    return _state->CallGlobalList(dottedName, args);
}

void LuaClient::ReportCallError(lua_State* T, std::string_view dottedName) {
    const char* message = lua_tostring(T, -1);
    LogLuaError("Lua error in " + std::string(dottedName) + ": " + (message ? message : "(no message)"));
    // Drops the message, which was copied into the log text above, and keeps the handler for the
    // next call.
    lua_settop(T, 1);
}

void LuaClient::OpenLibs() {
    RegisterEngineModule(*_state);
}

void LuaClient::OnUpdate() {
    if (!_looping || !_state) return;
    Runtime* runtime = GetRuntime();
    _state->Looper().Update(runtime ? runtime->Time().deltaTime : 0.0f);
}

void LuaClient::OnLateUpdate() {
    if (_looping && _state) _state->Looper().LateUpdate();
}

void LuaClient::OnFixedUpdate() {
    if (!_looping || !_state) return;
    Runtime* runtime = GetRuntime();
    _state->Looper().FixedUpdate(runtime ? runtime->Time().fixedDeltaTime : 0.02f);
}

void LuaClient::OnSceneLoaded(Scene& scene) {
    if (_state) _state->Looper().OnSceneLoaded(scene.BuildIndex(), scene.Name());
}

void LuaClient::Destroy() {
    _looping = false;
    // The stored pointer is only compared until it proves to be the current runtime, since the one
    // subscribed to may be gone.
    if (_sceneListener != 0 && Runtime::Current() == _sceneRuntime && _sceneRuntime) {
        _sceneRuntime->RemoveSceneLoaded(_sceneListener);
    }
    _sceneListener = 0;
    _sceneRuntime = nullptr;
    if (_instance == this) _instance = nullptr;
    if (!_state) return;
    // A script that destroyed this client is still running on the state: close it once the call
    // has returned, at the next frame start.
    lua_Debug frame;
    Runtime* runtime = Runtime::Current();
    _callThread = nullptr;  // anchored in the state's registry: goes with it
    // lua_getstack sees only the main thread's frames; _callsRunning covers the calls thread.
    if (runtime && (_callsRunning > 0 || lua_getstack(_state->Raw(), 0, &frame) == 1)) {
        // A shared_ptr keeps the lambda copyable. The move empties _state, so later calls return
        // false while closing is pending.
        std::shared_ptr<LuaState> closing(std::move(_state));
        runtime->CrossThread().Post([closing]() mutable { closing.reset(); });
        return;
    }
    _state.reset();
}

}  // namespace tw
