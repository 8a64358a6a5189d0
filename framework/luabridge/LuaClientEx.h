#pragma once
// LuaClientEx: the application's Lua client. It installs the script loader, registers the
// script-visible classes, takes the Lua bundle's scripts in bundle mode, and runs the main
// script: LuaEnterFile, then the global LuaEnterMainFunc, remembering LuaEnterLevelWasLoadedFunc
// for scene loads. Attached to the Lua manager's object by LuaMgr.Driver.
#include <memory>
#include <string>

#include "engine/core/TypeName.h"
#include "engine/lua/LuaClient.h"
#include "framework/luabridge/LuaFileUtilsEx.h"

namespace M_Logic {

class LuaClientEx : public tw::LuaClient {
public:
    TW_TYPE_NAME("M_Logic.LuaClientEx")

    // Set by LuaMgr.__OnInit.
    static inline bool BundleMode = false;
    static inline std::string LuaEnterFile = "lua_main.lua";
    static inline std::string LuaEnterMainFunc = "Main";
    static inline std::string LuaEnterLevelWasLoadedFunc = "OnSceneWasLoaded";

    // The client instance when it is this application's client.
    static LuaClientEx* Instance() { return dynamic_cast<LuaClientEx*>(tw::LuaClient::Instance()); }

    LuaFileUtilsEx* luaLoader() const { return _luaLoader.get(); }

    // Runs the main script; when the Lua bundle is still on its way, as soon as it is in.
    void DoStartMain();
    // True once the main function has been called.
    bool MainCalled() const { return _mainCalled; }

protected:
    void InitLoader() override;
    void OpenLibs() override;
    void Bind() override;
    void OnLoadFinished() override;
    void StartMain() override;
    void CallMain() override;

private:
    void __DoStart();

    std::unique_ptr<LuaFileUtilsEx> _luaLoader;
    bool _started = false;
    bool _mainWanted = false;
    bool _mainCalled = false;
};

}  // namespace M_Logic
