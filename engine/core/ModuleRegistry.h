#pragma once
// ModuleRegistry: the one registration point of every engine and framework module. A module adds
// itself once, from its own folder, with up to two hooks:
//   kinds    registers what the module brings to the process-wide tables: its reflected
//            component types (TypeRegistry) and, for asset kinds, their decoders (AssetKinds);
//            run once per process, lowest modules first, when a Runtime is made
//   scripts  registers the module's classes in the engine's script table; run for every Lua
//            state the Lua client makes, after the engine's own core classes
// Modules declare their registration with TW_MODULE_REGISTRATION in one file of their folder
// and say so with REGISTERS in their tw_module() line; the build then adds them here, in module
// graph order, in every program that links libtidewell (docs/adding-an-engine-kind.md).
#include <string>
#include <vector>

namespace tw {

class LuaBinder;

class ModuleRegistry {
public:
    using KindsHook = void (*)();
    using ScriptsHook = void (*)(LuaBinder& bind);

    struct Entry {
        std::string name;  // the module's folder, "engine/ui"
        KindsHook kinds = nullptr;
        ScriptsHook scripts = nullptr;
    };

    static ModuleRegistry& Instance();

    // Adds a module; a second module of the same name is ignored. When the kinds have already
    // been registered, the new module's kinds are registered at once.
    void Add(std::string name, KindsHook kinds, ScriptsHook scripts = nullptr);
    // Runs the kinds hook of every module added since the last call, in the order added.
    void RegisterKinds();
    // Runs every module's scripts hook, in the order added.
    void BindScripts(LuaBinder& bind) const;

    const std::vector<Entry>& Entries() const { return _entries; }
    bool Has(const std::string& name) const;

private:
    std::vector<Entry> _entries;
    size_t _kindsDone = 0;  // entries whose kinds hook has run
    bool _kindsStarted = false;
};

}  // namespace tw

// Declares the registration of the module built as target `target`: the body adds the module's
// hooks, e.g.  TW_MODULE_REGISTRATION(tw_engine_ui) { modules.Add("engine/ui", &Kinds, &Scripts); }
#define TW_MODULE_REGISTRATION(target) void TwRegisterModule_##target(::tw::ModuleRegistry& modules)
