#pragma once
// CoreResMgr: the framework manager through which every part obtains assets from asset bundles.
// It holds the build's manifest entries, makes one record per bundle on first request, loads
// bundles at once or one by one across frames (a first-in-first-out queue, one load in flight,
// advanced late in every frame), loads dependencies first, calls back when a bundle is ready and
// releases bundles on request. Keys are {kind, lower-case name}; manifests list names in lower
// case.
#include <deque>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeName.h"
#include "framework/core/BaseManager.h"
#include "framework/resources/Asset.h"
#include "framework/update/records/AssetManifest.h"
#include "framework/update/records/AssetName.h"
#include "framework/update/records/AssetURL.h"

namespace M_Core {

class CoreResMgr : public M_Core::BaseManager {
public:
    TW_TYPE_NAME("M_Core.CoreResMgr")

    using LoadedFunc = Asset::LoadedFunc;
    using AssetDict =
        std::unordered_map<AssetName, std::unique_ptr<Asset>, AssetNameComparer, AssetNameComparer>;
    using AssetInfoDict =
        std::unordered_map<AssetName, std::shared_ptr<AssetInfo>, AssetNameComparer, AssetNameComparer>;
    using AssetDefineDict = AssetURL::AssetDefineDict;

    // Every record made so far; a record stays for the life of the manager.
    AssetDict assetDict;
    // The manifest entries, plus empty entries made for names asked for but absent.
    AssetInfoDict assetInfoDict;
    AssetDefineDict assetDefineDict;
    // Records waiting to be loaded across frames; the head is the one being loaded.
    std::deque<Asset*> assetLoadAsyncQuque;

    // Registers the entries of the built-in manifest (nothing for a null or empty one).
    void InitLocalManifest(const AssetManifest* manifest);
    void InitLocalManifest(const AssetManifest& manifest) { InitLocalManifest(&manifest); }
    // The same, taking the entries over instead of copying them.
    void InitLocalManifest(AssetManifest&& manifest);
    // Registers the entries of a patch manifest; entries whose file the patch directory lacks are
    // appended to mDownloadAssetList and their sizes added to mDownloadTotalSize.
    void InitPatchManifest(const AssetManifest* manifest,
                           std::vector<std::shared_ptr<AssetInfo>>& mDownloadAssetList,
                           int64_t& mDownloadTotalSize);

    // Requests one bundle. mLoadedFunc (may be empty) receives the record: at once when it is
    // loaded already, else when the load completes. mIsAsync loads across frames.
    void LoadAsset(AssetType mAssetType, const std::string& mAssetName, LoadedFunc mLoadedFunc = {},
                   bool mIsAsync = false);
    // Requests a scene bundle and the loading of its scene, always across frames.
    void LoadScene(const std::string& mSceneName, tw::LoadSceneMode mode, LoadedFunc mLoadedFunc = {});
    // Releases one bundle (not its dependencies), whoever else still uses it; cached and not
    // loaded records are kept.
    void UnloadAsset(AssetType mAssetType, const std::string& mAssetName);
    // Releases every loaded bundle except the UI kinds (and cached ones).
    void UnloadAssets();
    float GetAssetLoadProgress(AssetType mAssetType, const std::string& mAssetName);
    std::shared_ptr<AssetInfo> GetAssetInfo(AssetType mAssetType, const std::string& mAssetName);

    // One object of kind T of the built-in resources folder, by path without extension; null
    // when absent.
    template <class T>
    T* LoadResource(const std::string& mPath) {
        return tw::Resources::Load<T>(mPath);
    }

protected:
    void __OnInit() override;
    void OnLateUpdate() override { TryLoad(); }

private:
    Asset* GetAsset(const AssetName& mKey);
    std::shared_ptr<AssetInfo> GetAssetInfo(const AssetName& mKey);
    AssetDefine GetAssetDefine(AssetType mType) const;
    void LoadAsset(Asset* mAsset, LoadedFunc mLoadedFunc, bool mIsAsync);
    // Advances the queue by at most one step.
    void TryLoad();
    tw::Routine LoadAsync(Asset* mAsset);
    // An object of another bundle named by a template or scene: taken from that bundle's record
    // when it is open.
    tw::Object* __Resolve(const tw::Json& mSpec);
};

}  // namespace M_Core
