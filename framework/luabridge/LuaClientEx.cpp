/*
 * Brings up the script client and holds the main script back until its sources are in place.
 * InitLoader has to run before OpenLibs, which attaches the loader to the state. _started and
 * _mainWanted let loading and DoStartMain come in either order, and whichever comes second runs
 * StartMain.
 */
#include "framework/luabridge/LuaClientEx.h"

#include "engine/lua/LuaClassRegistry.h"
#include "engine/lua/LuaLooper.h"
#include "framework/core/G.h"
#include "framework/core/Log.h"
#include "framework/core/Util.h"
#include "framework/luabridge/LuaBinds.h"
#include "framework/resources/ResMgr.h"
#include "framework/update/records/AssetURL.h"

namespace M_Logic {

void LuaClientEx::InitLoader() {
    _luaLoader = std::make_unique<LuaFileUtilsEx>();
    // BundleMode is copied here, so changing it later does not affect this client.
    _luaLoader->assetBundleMode = BundleMode;
}

void LuaClientEx::OpenLibs() {
    tw::LuaClient::OpenLibs();
    _luaLoader->Attach(State()->Loader());
}

void LuaClientEx::Bind() {
    LuaBinds::Bind(*State());
    // In debug mode a misspelt member of a registered class is logged (once per name) instead of
    // silently reading as nil.
    State()->Classes().SetWarnUnknownMembers(Util::debugMode);
}

void LuaClientEx::OnLoadFinished() {
    if (!_luaLoader->assetBundleMode) {
        __DoStart();
        return;
    }
    ResMgr* resMgr = _G::resMgr.Get();
    if (!resMgr) {
        Log::Error("LuaClientEx: no asset bundle manager to read the Lua bundle from");
        __DoStart();
        return;
    }
    tw::Ref<LuaClientEx> self(this);
    resMgr->LoadAsset(
        M_Core::AssetType::Lua, AssetURL::LUA_ASSET_NAME_64,
        [self](M_Core::Asset* mAsset) {
            // The load can finish after the client is destroyed; the handle then gives null and
            // nothing starts.
            LuaClientEx* client = self.Get();
            if (!client) return;
            if (mAsset) {
                if (auto scripts = mAsset->GetAssets()) {
                    for (tw::AssetObject* script : *scripts) client->_luaLoader->AddAssetBundle(script);
                }
            }
            // Reached even when mAsset is null, so a failed load still starts the client, just
            // without bundle scripts.
            client->__DoStart();
        },
        false);
}

void LuaClientEx::__DoStart() {
    if (_started) return;
    _started = true;
    StartLooper();
    if (_mainWanted) StartMain();
}

void LuaClientEx::DoStartMain() {
    _mainWanted = true;
    // Nothing here tests _mainCalled, so each call after the start runs the main script again.
    if (_started) StartMain();
}

void LuaClientEx::StartMain() {
    _mainWanted = false;
    tw::LuaState* state = State();
    if (!state) return;
    state->DoFile(LuaEnterFile);
    // Looked up after DoFile because the enter file is what defines the global function.
    state->Looper().SetSceneLoadedFunction(state->GetFunction(LuaEnterLevelWasLoadedFunc));
    CallMain();
}

void LuaClientEx::CallMain() {
    tw::LuaState* state = State();
    if (!state) return;
    tw::LuaFunction main = state->GetFunction(LuaEnterMainFunc);
    main.Call();
    main.Release();
    _mainCalled = true;
}

}  // namespace M_Logic
