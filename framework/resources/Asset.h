#pragma once
// Asset: the record the asset bundle manager keeps for one bundle: its manifest entry, its
// loading state, the callbacks waiting for it, the bundle once read and the objects taken out of
// it. The manager decides when to load and release; each kind decides how.
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetObject.h"
#include "engine/assets/BundleRequest.h"
#include "engine/core/AsyncOperation.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "framework/resources/AssetStatus.h"
#include "framework/update/records/AssetDefine.h"
#include "framework/update/records/AssetInfo.h"

namespace M_Core {

class Asset : public tw::Object {
public:
    using LoadedFunc = std::function<void(Asset*)>;
    using AssetList = std::vector<tw::AssetObject*>;
    // Objects of the bundle held by handle: one destroyed elsewhere drops out.
    using KeptObjects = std::vector<tw::Ref<tw::AssetObject>>;

    Asset() = default;
    ~Asset() override;

    std::string TypeName() const override { return "M_Core.Asset"; }

    AssetStatus assetStatus = AssetStatus::Unload;
    // Shared with the manager's manifest table; a manifest registered later replaces the table's
    // entry, not this one.
    std::shared_ptr<AssetInfo> assetInfo;
    AssetDefine assetDefine;
    bool isCache = false;
    std::vector<LoadedFunc> onLoaded;
    // Finds the objects of other bundles that this bundle's templates and scenes refer to; given
    // to the bundle once it is open.
    tw::AssetResolver resolver;

    // --- the kind's steps
    // Reads the bundle at once.
    virtual void LoadAsset() = 0;
    // Releases the objects taken out of the bundle.
    virtual void UnloadAsset() = 0;
    // Reads the bundle across frames (and, for some kinds, more).
    virtual tw::Routine LoadAssetAsync() = 0;
    virtual tw::AssetObject* GetAsset() = 0;
    virtual tw::AssetObject* GetAsset(const std::string& name) = 0;
    // Nothing when the kind keeps no list or it has not been filled.
    virtual std::optional<AssetList> GetAssets() = 0;
    // Releases the bundle itself.
    virtual void UnloadAssetBundle() = 0;

    // --- the common sequences
    // Loading, LoadAsset, Loaded, completion.
    void Load();
    // The same across frames: Loading, LoadAssetAsync to its end, Loaded, completion.
    tw::Routine LoadAsync();
    // Every waiting callback once, in the order added; callbacks added meanwhile wait for the
    // next completion.
    void LoadComplete();
    // 0..1: the dependencies count as whole units ahead of the bundle's own read (first half)
    // and object or scene load (second half).
    float GetLoadProgress() const;
    // Releases objects, then the bundle; nothing for a cached record or one not Loaded.
    void Unload();

    // The open bundle (read at once or across frames), if any; objects of other bundles that
    // templates refer to are found through it.
    tw::AssetBundle* Bundle() const;

    // The object kind requested from the bundle for this record's kind rule.
    tw::AssetKind ObjectKind() const;

protected:
    // Starts reading assetInfo.loadPath across frames into _assetBundleCreateRequest and waits.
    tw::Routine __ReadBundleAsync();
    // The bundle of a finished request, which is then dropped.
    void __TakeRequestBundle();
    // Reads assetInfo.loadPath at once into _assetBundle.
    void __ReadBundle();
    // Releases _assetBundle together with every object taken from it.
    void __ReleaseBundle();
    // Reads the bundle across frames, keeps it, then takes every object of the record's kind out
    // of it across frames into mList. Without a bundle mList stays unfilled.
    tw::Routine __LoadAllObjectsAsync(std::optional<KeptObjects>& mList);
    static std::optional<AssetList> __LiveObjects(const std::optional<KeptObjects>& mList);
    // Whether there is a file to read: an entry made for a name absent from the manifest has no
    // hash, and its error has already been logged once.
    bool __HasBundleFile() const;
    // Says why the open bundle gave no object of this record's kind named `name`: it holds the
    // name as another kind, or (absentToo) nothing of that name. Once per name and record.
    void __ReportNoObject(const std::string& name, bool absentToo);
    // Says which objects of the open bundle are of another kind than this record's: a load of
    // every object of the kind leaves them out.
    void __ReportOtherKinds();

    std::shared_ptr<tw::AsyncOperation> _asyncOperation;
    std::unique_ptr<tw::AssetBundle> _assetBundle;
    std::shared_ptr<tw::BundleRequest> _assetBundleCreateRequest;

private:
    std::string __Describe() const;
    std::set<std::string> _reportedNames;
};

}  // namespace M_Core
