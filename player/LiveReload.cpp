/*
 * Puts changed Lua scripts into a running game without a restart. Apply first gives the loader the
 * new texts, then finds the loaded modules that came from changed scripts, requires each again and
 * tells the game through its OnScriptsReloaded function. The texts must come first, or require
 * would run the old code again. A module that fails gets its old value back and its error is
 * passed on, while the remaining modules are still tried. The Lua helpers here leave the stack at
 * the height they found it.
 */
#include "player/LiveReload.h"

#include <algorithm>
#include <set>

#include "engine/assets/AssetBundle.h"
#include "engine/lua/LuaLoader.h"
#include "engine/lua/LuaState.h"
#include "engine/platform/Log.h"
#include "framework/core/G.h"
#include "framework/luabridge/LuaMgr.h"

namespace tw::player {

namespace {

// Modules of the Lua machine itself, which no script of the game replaces.
bool Builtin(const std::string& name) {
    static const std::set<std::string> names = {"_G",   "package", "coroutine", "table", "io",  "os",
                                                "string", "math",  "debug",     "bit",   "jit", "ffi"};
    // The dot in each prefix matters: "jit.util" is built in, while a game module called "jitter"
    // is not.
    return names.count(name) || name.starts_with("jit.") || name.starts_with("string.") ||
           name.starts_with("table.");
}

std::string FileName(const std::string& path) {
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The error without the traceback the message handler adds.
std::string WithoutTraceback(const std::string& message) {
    // Without a traceback find gives npos, and substr then keeps the whole message.
    return message.substr(0, message.find("\nstack traceback:"));
}

M_Logic::LuaClientEx* Client() {
    M_Logic::LuaMgr* luaMgr = _G::luaMgr.Get();
    return luaMgr ? luaMgr->Client() : nullptr;
}

// Every string key of package.loaded whose script is one of the changed ones; the scripts
// matched are added to `matched`.
std::vector<std::string> LoadedModules(lua_State* L, const std::vector<std::string>& changed, bool bundleMode,
                                       std::set<std::string>& matched) {
    std::vector<std::string> names;
    int top = lua_gettop(L);
    lua_getglobal(L, "package");
    // If package is not a table nothing more is pushed, so the next check looks at the same value
    // and fails as well.
    if (lua_istable(L, -1)) lua_getfield(L, -1, "loaded");
    if (lua_istable(L, -1)) {
        lua_pushnil(L);
        while (lua_next(L, -2) != 0) {
            // Drops the value and leaves the key on top, where the next lua_next needs it.
            lua_pop(L, 1);
            // The type is tested before lua_tostring, which would turn a number key into a string
            // in place and confuse lua_next.
            if (lua_type(L, -1) != LUA_TSTRING) continue;
            std::string name = lua_tostring(L, -1);
            if (Builtin(name)) continue;
            std::string file = LuaLoader::ModuleFileName(name);
            for (const std::string& script : changed) {
                // In bundle mode only the last part of the path counts, so a change to
                // "game/ui.lua" also reloads a module whose file is "menu/ui.lua".
                if (bundleMode ? FileName(file) != FileName(script) : file != script) continue;
                names.push_back(name);
                matched.insert(script);
                break;
            }
        }
    }
    lua_settop(L, top);
    // Table order is unspecified, so sorting gives a repeatable reload order. The names are
    // collected before any module runs, because a require adds keys to the table and would upset
    // the walk.
    std::sort(names.begin(), names.end());
    return names;
}

// Clears package.loaded[name] and requires it again; on failure puts the old value back.
bool RequireAgain(LuaState& state, const std::string& name, std::string& error) {
    lua_State* L = state.Raw();
    int top = lua_gettop(L);
    state.PushMessageHandler();  // top + 1
    lua_getglobal(L, "package");
    lua_getfield(L, -1, "loaded");
    lua_remove(L, -2);  // top + 2: package.loaded
    lua_getfield(L, top + 2, name.c_str());  // top + 3: the module as it is
    lua_pushnil(L);
    // require returns the stored value without running the script unless this entry is cleared.
    lua_setfield(L, top + 2, name.c_str());
    lua_getglobal(L, "require");
    lua_pushstring(L, name.c_str());
    // No result is asked for, since require stores the module in package.loaded itself. Code that
    // kept the old module in a local variable still holds that one; only later lookups get the new
    // one.
    bool ok = lua_pcall(L, 1, 0, top + 1) == 0;
    if (!ok) {
        const char* text = lua_tostring(L, -1);
        error = text ? text : "(error object is not a string)";
        lua_pop(L, 1);
        lua_pushvalue(L, top + 3);
        // The old value is still at top + 3, so a script with a mistake leaves the module usable
        // for later require calls.
        lua_setfield(L, top + 2, name.c_str());
    }
    lua_settop(L, top);
    return ok;
}

}  // namespace

LiveReload::LiveReload() = default;
LiveReload::~LiveReload() = default;

bool LiveReload::Ready() {
    // Tested from left to right, so nothing is called on a null client. Apply and TakeScripts use
    // the client and its loader without testing them again and depend on this check.
    M_Logic::LuaClientEx* client = Client();
    return client && client->State() && client->luaLoader() && client->MainCalled();
}

bool LiveReload::TakeScripts(const std::string& scriptBundle, std::vector<std::string>& errors) {
    M_Logic::LuaFileUtilsEx* loader = Client()->luaLoader();
    if (scriptBundle.empty()) {
        errors.push_back("live edit: the sources make no Lua bundle any more; the scripts stay as they were");
        EngineLog::Error(errors.back());
        return false;
    }
    auto bundle = AssetBundle::LoadFromFile(scriptBundle);  // a failure is logged by the bundle
    if (!bundle) {
        errors.push_back(scriptBundle + ": the packed Lua bundle can't be opened; the scripts stay as they were");
        return false;
    }
    loader->ReplaceScripts(bundle->LoadAllAssets(AssetKind::Text));
    _scripts = std::move(bundle);  // the bundle before is released only now
    return true;
}

ReloadOutcome LiveReload::Apply(const std::string& scriptBundle, const std::vector<std::string>& changedScripts,
                                const std::vector<std::string>& packErrors) {
    ReloadOutcome outcome;
    outcome.errors = packErrors;
    // Returns the pack errors to the caller without calling the game's hook, as there may be no
    // Lua state yet.
    if (!Ready()) return outcome;
    M_Logic::LuaClientEx* client = Client();
    LuaState& state = *client->State();
    bool bundleMode = client->luaLoader()->assetBundleMode;
    std::vector<std::string> changed = changedScripts;
    // Loose-file mode needs no bundle. When the bundle can't be taken, the list is emptied so that
    // no module runs again from old text, but the errors still reach the hook.
    if (!changed.empty() && bundleMode && !TakeScripts(scriptBundle, outcome.errors)) changed.clear();

    std::set<std::string> matched;
    for (const std::string& name : LoadedModules(state.Raw(), changed, bundleMode, matched)) {
        std::string error;
        if (RequireAgain(state, name, error)) {
            outcome.modules.push_back(name);
            continue;
        }
        EngineLog::Error("live edit: module '" + name + "' failed as it ran again; its old code keeps running: " +
                         error);
        // The log line above has the full traceback; the game gets the short message.
        outcome.errors.push_back(WithoutTraceback(error));
    }
    // A changed script that no module has loaded needs no reload. Only the entry script gets a
    // note, because it will not run again by itself.
    for (const std::string& script : changed) {
        if (!matched.count(script) && FileName(script) == M_Logic::LuaClientEx::LuaEnterFile)
            EngineLog::Info("live edit: " + script +
                            " changed; it is the entry script, which runs once at start: restart the player to run "
                            "it again");
    }
    if (!outcome.modules.empty()) {
        std::string list;
        for (const std::string& m : outcome.modules) list += (list.empty() ? "" : ", ") + m;
        EngineLog::Info("live edit: reloaded " + list);
    }
    // Errors alone also call the hook, so the game can show a failed pack; with neither modules
    // nor errors it is not called.
    if (!outcome.modules.empty() || !outcome.errors.empty()) CallHook(state, outcome);
    return outcome;
}

void LiveReload::CallHook(LuaState& state, const ReloadOutcome& outcome) {
    lua_State* L = state.Raw();
    int top = lua_gettop(L);
    state.PushMessageHandler();
    lua_getglobal(L, "OnScriptsReloaded");
    // The hook is optional: a game that does not define it is left alone.
    if (!lua_isfunction(L, -1)) {
        lua_settop(L, top);
        return;
    }
    auto pushList = [L](const std::vector<std::string>& items) {
        lua_createtable(L, static_cast<int>(items.size()), 0);
        for (size_t i = 0; i < items.size(); ++i) {
            lua_pushlstring(L, items[i].data(), items[i].size());
            // Lua lists start at 1, so items[0] goes to index 1.
            lua_rawseti(L, -2, static_cast<int>(i + 1));
        }
    };
    pushList(outcome.modules);
    pushList(outcome.errors);
    // The stack now holds the handler at top + 1, the function at top + 2 and the two lists above
    // it, which are the 2 arguments.
    state.CallWithHandler(top + 1, 2, 0, "OnScriptsReloaded");
    lua_settop(L, top);
}

}  // namespace tw::player
