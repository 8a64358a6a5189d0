/*
 * Loads bundles by file name from the data folder, each after the bundles it depends on, and keeps
 * them open in _bundles. Initialize has to run first: it reads the manifest from which
 * LoadDependencies and RemapVariantName work. Asset requests go through LoadAssetBundle, which
 * calls LoadDependencies, which calls LoadAssetBundle again for each dependency.
 */
#include "framework/resources/ResourceManager.h"

#include <algorithm>
#include <filesystem>

#include "framework/core/Log.h"
#include "framework/core/Util.h"
#include "framework/core/_GConst.h"

namespace M_Delete {

namespace {

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// "textures.hd" -> ("textures", "hd"); no dot: (name, "").
std::pair<std::string, std::string> SplitVariant(const std::string& name) {
    // Splits at the last dot, so "ui.icons.hd" has the base "ui.icons" and the variant "hd".
    auto dot = name.rfind('.');
    if (dot == std::string::npos) return {name, {}};
    return {name.substr(0, dot), name.substr(dot + 1)};
}

}  // namespace

void ResourceManager::Initialize() {
    _bundles.clear();
    std::string manifestPath = Util::DataPath() + _GConst::ASSET_DIR;
    std::error_code ec;
    if (!std::filesystem::exists(manifestPath, ec)) return;
    _assetbundle = tw::AssetBundle::LoadFromFile(manifestPath);
    // With no manifest, bundles still open, but LoadDependencies logs an error and loads nothing
    // ahead of them.
    _manifest = _assetbundle ? _assetbundle->LoadAsset<tw::BundleManifest>("AssetBundleManifest") : nullptr;
}

tw::AssetObject* ResourceManager::LoadAsset(std::string abname, const std::string& assetname, tw::AssetKind kind) {
    abname = Lower(std::move(abname));
    Log::Show("====", abname, assetname);
    tw::AssetBundle* bundle = LoadAssetBundle(abname);
    Log::Show("====", abname, bundle ? bundle->Label() : std::string("null"));
    return bundle ? bundle->LoadAsset(assetname, kind) : nullptr;
}

// Names that aren't found are left out, so the result can be shorter than assetNames and its
// positions need not match. The function is called even when the result is empty.
void ResourceManager::LoadPrefab(std::string abName, const std::vector<std::string>& assetNames,
                                 const std::function<void(const std::vector<tw::Template*>&)>& func) {
    abName = Lower(std::move(abName));
    std::vector<tw::Template*> result;
    for (const std::string& name : assetNames)
        if (auto* go = LoadAsset<tw::Template>(abName, name)) result.push_back(go);
    if (func) func(result);
}

tw::AssetBundle* ResourceManager::LoadAssetBundle(std::string abname) {
    // The suffix is added before the cache lookup, so a name given with or without it finds the
    // same entry.
    if (!abname.ends_with(_GConst::EXT_NAME)) abname += _GConst::EXT_NAME;
    if (auto it = _bundles.find(abname); it != _bundles.end()) return it->second.get();
    const std::string uri = Util::DataPath() + abname;
    Log::Warn("LoadFile::>> " + uri);
    LoadDependencies(abname);
    std::unique_ptr<tw::AssetBundle> stream = tw::AssetBundle::LoadFromFile(uri);
    // A failure isn't remembered: the next request tries the file again, while dependencies opened
    // for it stay in _bundles.
    if (!stream) return nullptr;
    tw::AssetBundle* bundle = stream.get();
    _bundles[abname] = std::move(stream);
    return bundle;
}

void ResourceManager::LoadDependencies(const std::string& name) {
    if (!_manifest) {
        Log::Error("Please initialize AssetBundleManifest by calling AssetBundleManager.Initialize()");
        return;
    }
    std::vector<std::string> dependencies = _manifest->GetAllDependencies(name);
    if (dependencies.empty()) return;
    // Each dependency is swapped for its preferred variant before loading, so only the chosen
    // variant is opened.
    for (auto& dependency : dependencies) dependency = RemapVariantName(dependency);
    for (const auto& dependency : dependencies) LoadAssetBundle(dependency);
}

// Picks the variant that stands earliest in _variants. With _variants {"hd", "sd"} and the bundles
// "tex.sd" and "tex.hd", asking for "tex.sd" finds sd at 1 and hd at 0, and returns "tex.hd". A
// name the manifest doesn't list as a variant comes back unchanged, as does one with no variant in
// _variants.
std::string ResourceManager::RemapVariantName(const std::string& assetBundleName) const {
    if (!_manifest) return assetBundleName;
    std::vector<std::string> bundlesWithVariant = _manifest->GetAllAssetBundlesWithVariant();
    if (std::find(bundlesWithVariant.begin(), bundlesWithVariant.end(), assetBundleName) == bundlesWithVariant.end())
        return assetBundleName;
    const std::string baseName = SplitVariant(assetBundleName).first;
    // One past the last valid position, so any match beats it.
    size_t bestFit = _variants.size();
    int bestFitIndex = -1;
    for (size_t i = 0; i < bundlesWithVariant.size(); ++i) {
        auto [base, variant] = SplitVariant(bundlesWithVariant[i]);
        if (base != baseName) continue;
        auto found = std::find(_variants.begin(), _variants.end(), variant);
        size_t at = static_cast<size_t>(found - _variants.begin());
        if (found != _variants.end() && at < bestFit) {
            bestFit = at;
            bestFitIndex = static_cast<int>(i);
        }
    }
    return bestFitIndex == -1 ? assetBundleName : bundlesWithVariant[static_cast<size_t>(bestFitIndex)];
}

void ResourceManager::OnDestroy() {
    if (_shared) _shared->Unload(true);
    // Cleared so that a later dependency lookup takes the no-manifest branch instead of using the
    // old pointer.
    _manifest = nullptr;
    Log::Show("~ResourceManager was destroy!");
    __OnRemove();
}

}  // namespace M_Delete
