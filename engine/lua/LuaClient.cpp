#include "engine/lua/LuaClient.h"

#include "engine/core/Runtime.h"
#include "engine/lua/EngineModule.h"
#include "engine/lua/LuaLooper.h"

namespace tw {

LuaClient::~LuaClient() {
    if (_state) Destroy();
}

void LuaClient::Initialize() {
    if (_initialized) return;
    _initialized = true;
    _instance = Ref<LuaClient>(this);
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
    if (_sceneListener != 0 && Runtime::Current() == _sceneRuntime && _sceneRuntime) {
        _sceneRuntime->RemoveSceneLoaded(_sceneListener);
    }
    _sceneListener = 0;
    _sceneRuntime = nullptr;
    if (_instance.Get() == this || _instance.IsDestroyed()) _instance.Reset();
    if (!_state) return;
    // A script that destroyed this client is still running on the state: close it once the call
    // has returned, at the next frame start.
    lua_Debug frame;
    Runtime* runtime = Runtime::Current();
    if (runtime && lua_getstack(_state->Raw(), 0, &frame) == 1) {
        std::shared_ptr<LuaState> closing(std::move(_state));
        runtime->CrossThread().Post([closing]() mutable { closing.reset(); });
        return;
    }
    _state.reset();
}

}  // namespace tw
