#pragma once
// The player's --dev --watch loop, run in the late step of every frame: when the source tree has
// changed, it is packed again (only what changed) and the changed scripts are reloaded in the
// running game (LiveReload.h). A repack that fails is logged, every problem naming its file and
// reason, and changes nothing in the running game. Changes seen before the game's Lua has started
// are reloaded once its Main has been called.
#include <memory>
#include <string>
#include <vector>

#include "player/DevPackage.h"
#include "player/LiveReload.h"
#include "player/SourceWatch.h"

namespace tw {
class Runtime;
}

namespace tw::player {

class DevLoop {
public:
    explicit DevLoop(DevPackage& package) : _package(package) {}
    ~DevLoop();
    DevLoop(const DevLoop&) = delete;
    DevLoop& operator=(const DevLoop&) = delete;

    // Starts watching the source tree (before its first pack, so no change is missed); returns
    // how it watches.
    std::string Watch(bool poll);
    // Runs in the runtime's late step from now on.
    void Attach(Runtime& runtime);
    // Leaves the runtime (before it ends).
    void Detach();

private:
    void Step();
    void Repack();

    DevPackage& _package;
    SourceWatch _watch;
    LiveReload _reload;
    Runtime* _runtime = nullptr;
    int _lateStep = 0;
    std::string _scriptBundle;
    std::vector<std::string> _pendingScripts;
    std::vector<std::string> _pendingErrors;
};

// One line about a pack for the log: "... packed into DIR: 1 of 7 bundles written (12 ms)".
std::string DescribePack(const DevPackage& package, const DevPackOutcome& outcome);

}  // namespace tw::player
