/*
 * Holds the modules' hooks in the order they were added, one entry per name. RegisterKinds runs
 * each kinds hook once, while BindScripts runs the script hooks every time it is called.
 */
#include "engine/core/ModuleRegistry.h"

#include <algorithm>

namespace tw {

ModuleRegistry& ModuleRegistry::Instance() {
    static ModuleRegistry registry;
    return registry;
}

bool ModuleRegistry::Has(const std::string& name) const {
    return std::any_of(_entries.begin(), _entries.end(), [&](const Entry& e) { return e.name == name; });
}

void ModuleRegistry::Add(std::string name, KindsHook kinds, ScriptsHook scripts) {
    if (Has(name)) return;
    _entries.push_back(Entry{std::move(name), kinds, scripts});
    if (_kindsStarted) RegisterKinds();
}

void ModuleRegistry::RegisterKinds() {
    _kindsStarted = true;
    // A hook may add modules of its own; they run in this same pass.
    while (_kindsDone < _entries.size()) {
        // The index advances before the call, so an Add inside the hook, which re-enters
        // RegisterKinds, continues with the next module.
        KindsHook hook = _entries[_kindsDone++].kinds;
        if (hook) hook();
    }
}

void ModuleRegistry::BindScripts(LuaBinder& bind) const {
    for (const Entry& e : _entries)
        if (e.scripts) e.scripts(bind);
}

}  // namespace tw
