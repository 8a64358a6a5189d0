#pragma once
// LuaLoader: where the state's scripts come from. Every script the state runs by name (LuaState::DoFile)
// or requires goes through Read(name), which is the read step when one is set and Base(name) otherwise.
// The framework's own loader installs a read step and may call Base() as one of its sources.
//
// Names: require("a.b") asks for "a/b.lua"; DoFile("lua_main.lua") asks for "lua_main.lua"; a file name
// without ".lua" gets it appended.
// Base(name): in bundle mode the registered bundle sources in registration order; otherwise the search
// paths in order (folder + "/" + name), or the name itself when it is an absolute path.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/lua/LuaConvert.h"

namespace tw {

class LuaLoader {
public:
    // Maps a script name to its bytes, or std::nullopt when it has none.
    using ReadStep = std::function<std::optional<std::string>(const std::string& name)>;

    // Appends a folder to the search paths (a trailing "/" is dropped; duplicates are ignored).
    void AddSearchPath(std::string folder);
    void RemoveSearchPath(const std::string& folder);
    const std::vector<std::string>& SearchPaths() const { return _searchPaths; }

    void SetBundleMode(bool on) { _bundleMode = on; }
    bool BundleMode() const { return _bundleMode; }
    // A named script source used by Base() in bundle mode (a registered script bundle); a source of
    // the same name is replaced.
    void AddBundleSource(std::string name, ReadStep source);
    bool HasBundleSource(const std::string& name) const;

    // Replaces the read step (an empty one restores Base()).
    void SetReadStep(ReadStep step) { _readStep = std::move(step); }

    std::optional<std::string> Read(const std::string& name) const;
    std::optional<std::string> Base(const std::string& name) const;

    // Where Read(name) looks, in order, for "not found" messages ("the search path '/x/Lua'").
    // A loader with a read step of its own describes its sources with a places step.
    using PlacesStep = std::function<std::vector<std::string>(const std::string& name)>;
    void SetPlacesStep(PlacesStep step) { _placesStep = std::move(step); }
    std::vector<std::string> Places(const std::string& name) const;
    std::vector<std::string> BasePlaces(const std::string& name) const;
    // Places(name) joined with ", " for messages ("the search path '/a', the search path '/b'").
    std::string PlacesText(const std::string& name) const;

    // "a.b" -> "a/b.lua" (a trailing ".lua" is kept as the extension).
    static std::string ModuleFileName(std::string_view module);
    // "main" -> "main.lua"; "x/main.lua" unchanged.
    static std::string ScriptFileName(std::string_view file);

    // Makes this loader the only source of scripts: package.loaders becomes the preload searcher
    // followed by this loader's searcher, so require finds scripts through Read() and never in the
    // working folder or on the C module path; package.loadlib is removed, package.path and
    // package.cpath are emptied; dofile and loadfile read through Read() too. A module found
    // nowhere raises "module 'x' not found" listing every place looked in. The loader must
    // outlive the state.
    void Install(lua_State* L);

private:
    std::vector<std::string> _searchPaths;
    std::vector<std::pair<std::string, ReadStep>> _bundles;
    ReadStep _readStep;
    PlacesStep _placesStep;
    bool _bundleMode = false;
};

}  // namespace tw
