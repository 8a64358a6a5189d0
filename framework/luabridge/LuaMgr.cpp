/*
 * Starts Lua on this manager's object and adds downloaded script bundles to its loader. __OnInit
 * sets the client class's static settings ahead of the client that Driver attaches; Driver then
 * adds the search paths and starts the main script. AddBundle needs that client, and registers a
 * file only after __CheckDownloaded has matched its digest. DoFile and LuaGC do nothing while
 * there is no state.
 */
#include "framework/luabridge/LuaMgr.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <sstream>

#include "engine/core/SceneObject.h"
#include "engine/platform/Application.h"
#include "framework/core/G.h"
#include "framework/core/LogicSetting.h"
#include "framework/core/FileUtil.h"
#include "framework/core/Log.h"
#include "framework/core/Util.h"
#include "framework/core/_GConst.h"

namespace M_Logic {

namespace {

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

void EraseAll(std::string& text, const std::string& piece) {
    if (piece.empty()) return;
    // The search restarts at the front after each cut, so a piece that forms from the joined ends
    // goes too: "lualua//" without "lua/" ends up empty. An empty piece would be found forever,
    // hence the return above.
    for (auto at = text.find(piece); at != std::string::npos; at = text.find(piece))
        text.erase(at, piece.size());
}

std::string Trim(const std::string& s) {
    auto begin = s.find_first_not_of(" \t\r\n");
    if (begin == std::string::npos) return {};
    auto end = s.find_last_not_of(" \t\r\n");
    return s.substr(begin, end - begin + 1);
}

}  // namespace

void LuaMgr::__OnInit() {
    LuaClientEx::BundleMode = _G::setting ? _G::setting->luaBundleMode : false;
    LuaClientEx::LuaEnterFile = "lua_main.lua";
    LuaClientEx::LuaEnterMainFunc = "Main";
    LuaClientEx::LuaEnterLevelWasLoadedFunc = "OnSceneWasLoaded";
}

std::string LuaMgr::LuaDir() {
    return tw::Application::DataPath() + "/BundleResources/Lua";
}

std::string LuaMgr::SupportLuaDir() {
    return LuaDir() + "/Support";
}

tw::LuaState* LuaMgr::State() const {
    LuaClientEx* client = _luaClientEx.Get();
    return client ? client->State() : nullptr;
}

void LuaMgr::Driver() {
    if (_luaClientEx || !Owner()) return;
    LuaClientEx* client = Owner()->AddComponent<LuaClientEx>();
    // Stored before the steps below, because __InitLuaPath reaches the state through this handle.
    _luaClientEx = client;
    client->Initialize();  // already done when this object is live
    // The paths go in before DoStartMain so that the main script can already load others from
    // them.
    __InitLuaPath();
    client->DoStartMain();
}

void LuaMgr::__InitLuaPath() {
    tw::LuaState* state = State();
    if (!state) return;
    state->Loader().AddSearchPath(LuaDir());
    state->Loader().AddSearchPath(SupportLuaDir());
}

void LuaMgr::DoFile(const std::string& filename) {
    if (tw::LuaState* state = State()) state->DoFile(filename);
}

void LuaMgr::LuaGC() {
    if (tw::LuaState* state = State()) state->FullGc();
}

void LuaMgr::AddBundle(const std::string& mBundleName) {
    // For "lua/Common.u3d" the file and its list entry are "lua/common.u3d", and the source is
    // named "common".
    std::string listed = Lower(mBundleName);
    std::string path = Util::DataPath() + listed;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return;
    LuaClientEx* client = _luaClientEx.Get();
    if (!client || !client->luaLoader()) {
        Log::Error("LuaMgr.AddBundle: Lua has not started; " + path + " is not registered");
        return;
    }
    // The digest is checked before the bundle is opened, so a file that fails is not loaded.
    if (!__CheckDownloaded(path, listed)) return;
    auto bundle = tw::AssetBundle::LoadFromFile(path);
    if (!bundle) return;
    std::string name = mBundleName;
    EraseAll(name, "lua/");
    EraseAll(name, _GConst::EXT_NAME);
    client->luaLoader()->AddSearchBundle(Lower(name), std::move(bundle));
}

// Downloaded scripts run only when the data folder's file list vouches for them: the list names
// the file (its path below the data folder) with the MD5 digest of its content.
bool LuaMgr::__CheckDownloaded(const std::string& mPath, const std::string& mListedName) const {
    std::string list = FileUtil::LoadString(Util::DataPath() + "files.txt");
    std::istringstream lines(list);
    std::string line;
    while (std::getline(lines, line)) {
        auto bar = line.find('|');
        // The first line whose name matches decides; lines without a bar are passed over.
        if (bar == std::string::npos || Lower(Trim(line.substr(0, bar))) != mListedName) continue;
        // "Lua/Common.u3d | 9f3c | 2048" gives "9f3c": only the field after the first bar counts.
        // The comparison below is exact, so the digest's letters must have the same case as
        // md5file's.
        std::string digest = Trim(line.substr(bar + 1));
        auto next = digest.find('|');
        if (next != std::string::npos) digest = Trim(digest.substr(0, next));
        std::string actual;
        try {
            // A digest that can't be computed refuses the file instead of passing the exception
            // on.
            actual = Util::md5file(mPath);
        } catch (const std::exception& e) {
            Log::Error("LuaMgr.AddBundle: " + std::string(e.what()));
            return false;
        }
        if (actual == digest) return true;
        Log::Error("LuaMgr.AddBundle: " + mPath + " does not match its digest in files.txt; not registered");
        return false;
    }
    Log::Error("LuaMgr.AddBundle: " + mPath + " is not listed in files.txt; not registered");
    return false;
}

}  // namespace M_Logic
