#pragma once
// LuaFileUtilsEx: where the game's scripts are read from. It becomes the read step of the Lua
// state's loader, so every script the state runs or requires goes through ReadFile.
//
// Bundle mode: the scripts of the Lua bundle registered with AddAssetBundle, by bare file name
// ("a/b/c" and "c" both read "c.lua"); then the downloaded script bundles that LuaMgr.AddBundle
// registered with the loader. Loose-file mode, first hit wins: the loader's search paths; the
// built-in resources ("Lua/" + name, a text resource such as Resources/Lua/c.lua.txt); the
// download folder (persistent data folder, "/", platform name, "/Lua/", name).
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/TextAsset.h"
#include "engine/lua/LuaLoader.h"

namespace M_Logic {

class LuaFileUtilsEx {
public:
    // When set, scripts come from the registered bundle scripts only.
    bool assetBundleMode = false;
    // Script name -> text asset of the Lua bundle; an empty handle for an asset that is no text.
    std::map<std::string, tw::Ref<tw::TextAsset>> bundleLuas;

    // Becomes the loader's read step; the loader's own bundle flag follows assetBundleMode. The
    // loader must outlive this object's use.
    void Attach(tw::LuaLoader& mLoader);
    tw::LuaLoader* Base() const { return _base; }

    // The script's bytes, or nothing (logged) when no source has it.
    std::optional<std::string> ReadFile(const std::string& mFileName);
    // The sources ReadFile looks in for the name, in order (for "not found" messages).
    std::vector<std::string> Places(const std::string& mFileName) const;
    // Registers one asset of the Lua bundle under its name; a name taken already keeps the first.
    void AddAssetBundle(tw::AssetObject* obj);
    // The scripts of a newer Lua bundle take their names' places (the player's live edit); a
    // name the newer bundle lacks keeps its entry.
    void ReplaceScripts(const std::vector<tw::AssetObject*>& mScripts);
    // A downloaded script bundle, kept open and read by the loader in bundle mode.
    void AddSearchBundle(const std::string& mName, std::unique_ptr<tw::AssetBundle> mBundle);

    // The bare name a script is registered under in bundle mode: ".lua" added unless present,
    // everything up to the last "/" cut.
    static std::string BundleScriptName(const std::string& mFileName);

private:
    std::optional<std::string> __ReadLoose(const std::string& mFileName);
    static std::string __DownloadPath(const std::string& mFileName);

    tw::LuaLoader* _base = nullptr;
    std::vector<std::unique_ptr<tw::AssetBundle>> _searchBundles;
};

}  // namespace M_Logic
