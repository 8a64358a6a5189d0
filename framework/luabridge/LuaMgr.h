#pragma once
// LuaMgr: starts the Lua machine once the start-up check has finished and is the framework's one
// door for calling named Lua functions. The client it attaches (LuaClientEx) owns the state.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/TypeName.h"
#include "engine/lua/LuaArg.h"
#include "engine/lua/LuaClient.h"
#include "engine/lua/LuaState.h"
#include "framework/core/BaseManager.h"
#include "framework/luabridge/LuaClientEx.h"

namespace M_Logic {

class LuaMgr : public M_Core::BaseManager {
public:
    TW_TYPE_NAME("M_Logic.LuaMgr")

    // Attaches the Lua client to this manager's object (which creates the state, registers the
    // classes and reads the Lua bundle in bundle mode), adds the script folders and runs the main
    // script. Runs once; a second call changes nothing.
    void Driver();
    // Calls a global function, or a field of a global table ("Game.Start"), with the values in
    // order, results ignored. Nothing before Lua has started; a missing function or an error in it
    // is logged and the caller goes on.
    void CallFunction(std::string_view funcName, const std::vector<tw::LuaArg>& args) {
        if (tw::LuaClient* client = tw::LuaClient::Instance()) client->CallFunction(funcName, args);
    }
    void CallFunction(std::string_view funcName) {
        if (tw::LuaClient* client = tw::LuaClient::Instance()) client->CallFunction(funcName);
    }
    // For a caller that calls one global function often (every frame): holds its name so that a
    // call skips building the name; it calls what the global holds at the time of each call.
    tw::LuaHeldGlobal HoldFunction(std::string_view funcName) {
        tw::LuaClient* client = tw::LuaClient::Instance();
        return client ? client->HoldGlobal(funcName) : tw::LuaHeldGlobal(std::string(funcName));
    }
    void CallFunction(const tw::LuaHeldGlobal& held, const std::vector<tw::LuaArg>& args) {
        if (tw::LuaClient* client = tw::LuaClient::Instance()) client->CallFunction(held, args);
    }
    void CallFunction(const tw::LuaHeldGlobal& held) {
        if (tw::LuaClient* client = tw::LuaClient::Instance()) client->CallFunction(held);
    }
    // Runs a script by name through the script loader in the main state.
    void DoFile(const std::string& filename);
    // A full collection of the main state.
    void LuaGC();
    // Registers a downloaded Lua bundle file, Util.DataPath + the lower-cased name, as a script
    // source under the name without "lua/" and ".u3d", lower-cased. Nothing when the file is not
    // there; refused (logged) unless the data folder's "files.txt" lists the file with its MD5.
    void AddBundle(const std::string& mBundleName);
    void Close() {}

    LuaClientEx* Client() const { return _luaClientEx.Get(); }
    // The main state; null before Driver.
    tw::LuaState* State() const;

    // The binding layer's script folders: the primary one below the application data folder and
    // the support-script folder below that.
    static std::string LuaDir();
    static std::string SupportLuaDir();

protected:
    void __OnInit() override;

private:
    void __InitLuaPath();
    bool __CheckDownloaded(const std::string& mPath, const std::string& mListedName) const;

    tw::Ref<LuaClientEx> _luaClientEx;
};

}  // namespace M_Logic
