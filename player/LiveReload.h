#pragma once
// Reloads changed scripts in the running game, for the player's --dev --watch.
//
// Each changed script that a module was loaded from is required again: its package.loaded
// entries (every name it was required by: "game.ui", "game/ui", and in bundle mode also "ui")
// are cleared, then required again in name order. A module that fails (an error thrown while it
// runs) gets its old package.loaded value back, so the old code keeps running; the error is
// logged naming the file and the line. Scripts no module was loaded from are not run (the next
// require reads the new text), and neither is the entry script lua_main.lua, which runs once at
// start. Then the game's hook is called, when it has one:
//
//   function OnScriptsReloaded(modules, errors) ... end
//
// modules: the names required again, in order; errors: one message per failure of this round
// (re-packing or running a module), each naming the file and the line. The hook is called when
// either list is not empty; an error it throws is logged.
//
// In bundle mode the script loader first takes the scripts of the newly packed Lua bundle; in
// loose-file mode it reads the package's BundleResources/Lua/, which the repack has updated.
#include <memory>
#include <string>
#include <vector>

namespace tw {
class AssetBundle;
class LuaState;
}  // namespace tw

namespace tw::player {

struct ReloadOutcome {
    std::vector<std::string> modules;  // required again
    std::vector<std::string> errors;
};

class LiveReload {
public:
    LiveReload();
    ~LiveReload();
    LiveReload(const LiveReload&) = delete;
    LiveReload& operator=(const LiveReload&) = delete;

    // Whether the game's Lua has started (its Main was called), so that reloading means something.
    static bool Ready();
    // Reloads the scripts (paths below BundleResources/Lua/), taking them from scriptBundle in
    // bundle mode, then calls the hook with the modules and packErrors plus this round's errors.
    ReloadOutcome Apply(const std::string& scriptBundle, const std::vector<std::string>& changedScripts,
                        const std::vector<std::string>& packErrors);

private:
    bool TakeScripts(const std::string& scriptBundle, std::vector<std::string>& errors);
    static void CallHook(LuaState& state, const ReloadOutcome& outcome);

    // The latest Lua bundle taken; the loader's entries point into it.
    std::unique_ptr<AssetBundle> _scripts;
};

}  // namespace tw::player
