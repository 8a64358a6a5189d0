/*
 * Carries source changes into the running game from the runtime's late step. Repack turns a change
 * into pending scripts and errors, which stay queued until LiveReload is ready for them. The
 * package and the runtime are not owned here and must stay alive while the loop is attached.
 */
#include "player/DevLoop.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/platform/Log.h"

namespace tw::player {

std::string DescribePack(const DevPackage& package, const DevPackOutcome& outcome) {
    std::string text = "tidewell --dev: " + package.Source();
    if (outcome.upToDate) return text + ": up to date in " + package.PackageDir();
    return text + " packed into " + package.PackageDir() + ": " + std::to_string(outcome.bundlesWritten) + " of " +
           std::to_string(outcome.bundles) + (outcome.bundles == 1 ? " bundle" : " bundles") + " written (" +
           std::to_string(outcome.milliseconds) + " ms)";
}

DevLoop::~DevLoop() { Detach(); }

void DevLoop::Detach() {
    // Zero means no step is registered, so a second Detach, such as the destructor's, does
    // nothing.
    if (_runtime && _lateStep) _runtime->RemoveLateStep(_lateStep);
    _runtime = nullptr;
    _lateStep = 0;
}

std::string DevLoop::Watch(bool poll) { return _watch.Start(_package.Source(), poll); }

void DevLoop::Attach(Runtime& runtime) {
    _runtime = &runtime;
    _lateStep = runtime.AddLateStep([this] { Step(); });
}

void DevLoop::Step() {
    if (_watch.Changed()) Repack();
    // Errors alone are enough to go on, because Apply also reports a failed pack to the game.
    if ((_pendingScripts.empty() && _pendingErrors.empty()) || !LiveReload::Ready()) return;
    _reload.Apply(_scriptBundle, _pendingScripts, _pendingErrors);
    _pendingScripts.clear();
    _pendingErrors.clear();
}

void DevLoop::Repack() {
    DevPackOutcome outcome = _package.Pack(true);
    for (const std::string& w : outcome.newWarnings) EngineLog::Warning("tidewell --dev: warning: " + w);
    if (!outcome.ok) {
        for (const std::string& e : outcome.errors) {
            EngineLog::Error("tidewell --dev: " + e);
            _pendingErrors.push_back(e);
        }
        EngineLog::Error("tidewell --dev: the sources changed but don't pack; the game goes on with its old scripts");
        return;
    }
    EngineLog::Info(DescribePack(_package, outcome));
    // Scripts still waiting from an earlier pack are loaded from this newest bundle too.
    _scriptBundle = outcome.scriptBundle;
    // A script changed twice before the reload is queued once.
    for (const std::string& script : outcome.changedScripts)
        if (std::find(_pendingScripts.begin(), _pendingScripts.end(), script) == _pendingScripts.end())
            _pendingScripts.push_back(script);
}

}  // namespace tw::player
