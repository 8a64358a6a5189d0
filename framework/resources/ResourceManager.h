#pragma once
// ResourceManager: the older bundle loader driven by the engine's bundle manifest. The manifest
// bundle, named _GConst::ASSET_DIR, lies in the data folder (Util::DataPath()) beside the bundles
// ("<name>.u3d"); a bundle is read at once, after every bundle it depends on, with variants
// chosen by the order of preference given to SetVariants. Nothing in the start-up creates it; a
// caller adds it to a scene object and calls Initialize().
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/BundleManifest.h"
#include "engine/assets/Template.h"
#include "engine/core/TypeName.h"
#include "framework/core/BaseManager.h"

namespace M_Delete {

class ResourceManager : public M_Core::BaseManager {
public:
    TW_TYPE_NAME("M_Delete.ResourceManager")

    // Reads the manifest bundle when the data folder has one; without it nothing can load.
    void Initialize();
    template <class T>
    T* LoadAsset(std::string abname, const std::string& assetname);
    tw::AssetObject* LoadAsset(std::string abname, const std::string& assetname, tw::AssetKind kind);
    // The templates of the names that exist, in order, handed to func.
    void LoadPrefab(std::string abName, const std::vector<std::string>& assetNames,
                    const std::function<void(const std::vector<tw::Template*>&)>& func);
    // The bundle (".u3d" added unless the name has it), read at once after its dependencies; null
    // (logged) when it can't be read.
    tw::AssetBundle* LoadAssetBundle(std::string abname);
    void LoadDependencies(const std::string& name);
    // The variant of the bundle standing earliest in the preference order, or the name itself.
    std::string RemapVariantName(const std::string& assetBundleName) const;

    // Variant names, most preferred first.
    void SetVariants(std::vector<std::string> variants) { _variants = std::move(variants); }
    const tw::BundleManifest* Manifest() const { return _manifest; }
    size_t LoadedCount() const { return _bundles.size(); }

protected:
    void OnDestroy() override;

private:
    std::vector<std::string> _variants;
    tw::BundleManifest* _manifest = nullptr;  // owned by _assetbundle
    std::unique_ptr<tw::AssetBundle> _shared;
    std::unique_ptr<tw::AssetBundle> _assetbundle;
    std::map<std::string, std::unique_ptr<tw::AssetBundle>> _bundles;
};

template <class T>
T* ResourceManager::LoadAsset(std::string abname, const std::string& assetname) {
    return tw::AssetAs<T>(LoadAsset(std::move(abname), assetname, T::kKind));
}

}  // namespace M_Delete
