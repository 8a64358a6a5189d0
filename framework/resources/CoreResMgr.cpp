/*
 * Turns requests for named bundles into loads in dependency order. The manifests fill
 * assetInfoDict, GetAsset makes and keeps one record per key from it, and LoadAsset walks the
 * dependencies and either loads each record on the spot or appends it to assetLoadAsyncQuque.
 * TryLoad moves that queue on: it runs after each append, after each finished routine and in the
 * late update. Manifests have to be registered before the first request, because a record keeps
 * the entry it was made with.
 */
#include "framework/resources/CoreResMgr.h"

#include "engine/platform/PackageReader.h"
#include "framework/core/Log.h"
#include "framework/resources/AssetObjectKind.h"
#include "framework/resources/AssetRecords.h"
#include "framework/resources/SceneAsset.h"
#include "framework/resources/SingleAsset.h"

namespace M_Core {

namespace {

// Changes ASCII letters only, so the bytes of multi-byte UTF-8 characters pass through unchanged
// and the result doesn't depend on the locale.
std::string Lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// The kinds that UnloadAssets leaves loaded.
bool IsUIKind(AssetType mType) {
    return mType == AssetType::UISprite || mType == AssetType::UITexture || mType == AssetType::UIPrefab;
}

}  // namespace

void CoreResMgr::__OnInit() {
    // Records may have routines in flight only if initialised twice; stop them before the
    // records go.
    StopAllRoutines();
    // The queue holds plain pointers to records owned by assetDict, so it is emptied before them.
    assetLoadAsyncQuque.clear();
    assetDict.clear();
    assetInfoDict.clear();
    assetDefineDict = AssetURL::GetAssetDefineDict();
}

void CoreResMgr::InitLocalManifest(const AssetManifest* manifest) {
    if (!manifest || manifest->infoList.empty()) return;
    for (auto& entry : manifest->infoList) {
        auto info = std::make_shared<AssetInfo>(entry);
        info->isPatch = false;
        // std::move is only a cast here; the pointer is emptied by the assignment itself, after
        // the key has been read through it. A later entry with the same key replaces the earlier
        // one.
        assetInfoDict[info->assetName] = std::move(info);
    }
}

void CoreResMgr::InitLocalManifest(AssetManifest&& manifest) {
    for (auto& entry : manifest.infoList) {
        auto info = std::make_shared<AssetInfo>(std::move(entry));
        info->isPatch = false;
        assetInfoDict[info->assetName] = std::move(info);
    }
    manifest.infoList.clear();
}

// A patch entry replaces the built-in entry of the same key, so this has to run after
// InitLocalManifest. The two outputs are added to, not reset: with a total of 0 and two absent
// files of 300 and 200, the total becomes 500.
void CoreResMgr::InitPatchManifest(const AssetManifest* manifest,
                                   std::vector<std::shared_ptr<AssetInfo>>& mDownloadAssetList,
                                   int64_t& mDownloadTotalSize) {
    if (!manifest || manifest->infoList.empty()) return;
    for (auto& entry : manifest->infoList) {
        auto info = std::make_shared<AssetInfo>(entry);
        info->isPatch = true;
        info->loadPath = AssetURL::GetAssetLoadPath(info->hash, true);
        // The dictionary and the download list share this one object, so a change made through
        // either is seen by both.
        assetInfoDict[info->assetName] = info;
        if (!tw::PackageReader::Exists(info->loadPath)) {
            mDownloadAssetList.push_back(info);
            mDownloadTotalSize += info->size;
        }
    }
}

// A kind without a rule gets a default-constructed one.
AssetDefine CoreResMgr::GetAssetDefine(AssetType mType) const {
    auto it = assetDefineDict.find(mType);
    return it != assetDefineDict.end() ? it->second : AssetDefine();
}

// Does not return null. The blank entry made for an unknown key is stored, so the error is logged
// once per key and later lookups find the blank.
std::shared_ptr<AssetInfo> CoreResMgr::GetAssetInfo(const AssetName& mKey) {
    auto it = assetInfoDict.find(mKey);
    if (it != assetInfoDict.end()) return it->second;
    auto info = std::make_shared<AssetInfo>();
    info->assetName = mKey;
    assetInfoDict.emplace(mKey, info);
    Log::Error("Load Asset Error: Asset is not Exist: (" + AssetTypeName(mKey.type) + ", " + mKey.name + ")");
    return info;
}

// Returns the one record of a key, making it on first request without loading anything. The
// pointer stays valid until __OnInit clears assetDict, since the record is held through a
// unique_ptr and rehashing the map doesn't move it.
Asset* CoreResMgr::GetAsset(const AssetName& mKey) {
    auto it = assetDict.find(mKey);
    if (it != assetDict.end()) return it->second.get();

    AssetDefine define = GetAssetDefine(mKey.type);
    std::unique_ptr<Asset> asset = MakeAssetRecord(mKey.type, define);
    asset->SetName(mKey.name);
    // Has to be read before GetAssetInfo, which stores a blank entry for an absent key and would
    // make each key look listed.
    const bool listed = assetInfoDict.count(mKey) > 0;  // otherwise GetAssetInfo reports it missing
    asset->assetInfo = GetAssetInfo(mKey);
    asset->assetDefine = define;
    // The hash names the bundle's file in the bundle folder, so it must be a plain file name.
    const std::string& hash = asset->assetInfo->hash;
    // For example "3fa9" passes, while "", ".." and "a/b" don't. A path already set, as
    // InitPatchManifest does, skips both branches below.
    bool plainHash = !hash.empty() && hash != "." && hash != ".." && hash.find_first_of("/\\") == std::string::npos;
    if (listed && !plainHash && asset->assetInfo->loadPath.empty()) {
        Log::Error("Load Asset Error: the manifest gives (" + AssetTypeName(mKey.type) + ", " + mKey.name +
                   ") the hash \"" + hash + "\", which names no bundle file; it can't be loaded");
    } else if (asset->assetInfo->loadPath.empty()) {
        asset->assetInfo->loadPath = AssetURL::GetAssetLoadPath(hash, asset->assetInfo->isPatch);
    }
    // The resolver is kept in the record and may be called later, so it holds a reference that can
    // be tested instead of a bare this.
    tw::Ref<CoreResMgr> self(this);
    asset->resolver = [self](const tw::Json& spec) -> tw::Object* {
        CoreResMgr* mgr = self.Get();
        return mgr ? mgr->__Resolve(spec) : nullptr;
    };

    // Stored before its dependencies are visited, so a manifest whose dependencies loop back
    // finds the record instead of making it again.
    Asset* raw = asset.get();
    assetDict.emplace(mKey, std::move(asset));
    // A cached bundle needs its direct dependencies to stay too, so they are marked along with it,
    // even when their own rule doesn't ask for caching.
    if (define.isCache) {
        raw->isCache = true;
        auto dependences = raw->assetInfo->dependences;
        for (auto& dependence : dependences) GetAsset(dependence)->isCache = true;
    }
    return raw;
}

// Example: A needs B and C, and B needs C. A, B and C are entered in turn, C is loaded first, then
// B; back at A, C is no longer Unload and is skipped, and A goes last. If B needs A instead, A is
// already Waiting, so B doesn't enter it again and loads before A.
void CoreResMgr::LoadAsset(Asset* mAsset, LoadedFunc mLoadedFunc, bool mIsAsync) {
    switch (mAsset->assetStatus) {
        case AssetStatus::Unload: {
            // Dependencies first, depth first, each before the bundle that needs it. The walk keeps
            // its own stack, so a chain of any length can't overflow the thread's; each bundle is
            // Waiting before its dependencies are requested, so a dependency loop ends there.
            struct Pending {
                Asset* asset;
                std::vector<AssetName> dependences;
                size_t next = 0;
            };
            std::vector<Pending> stack;
            auto enter = [&](Asset* a) {
                a->assetStatus = AssetStatus::Waiting;
                stack.push_back({a, a->assetInfo->dependences});
            };
            enter(mAsset);
            while (!stack.empty()) {
                if (stack.back().next < stack.back().dependences.size()) {
                    // The index moves on before enter is called, because enter may reallocate the
                    // stack and would invalidate a reference to its top.
                    Asset* d = GetAsset(stack.back().dependences[stack.back().next++]);
                    if (d->assetStatus == AssetStatus::Unload) enter(d);
                    continue;
                }
                Asset* ready = stack.back().asset;
                stack.pop_back();
                // Only the requested record gets the callback, not its dependencies. It is
                // attached before the load starts, so a load that completes within the call still
                // finds it.
                if (ready == mAsset && mLoadedFunc) ready->onLoaded.push_back(std::move(mLoadedFunc));
                if (mIsAsync) {
                    assetLoadAsyncQuque.push_back(ready);
                    TryLoad();
                } else {
                    ready->Load();
                }
            }
            break;
        }
        case AssetStatus::Waiting:
        case AssetStatus::Loading:
            // The request joins the load already under way. That holds for mIsAsync false too: the
            // call then returns before the bundle is ready, and the callback comes later.
            if (mLoadedFunc) mAsset->onLoaded.push_back(std::move(mLoadedFunc));
            break;
        case AssetStatus::Loaded:
            if (mLoadedFunc) mLoadedFunc(mAsset);
            break;
    }
}

void CoreResMgr::LoadAsset(AssetType mAssetType, const std::string& mAssetName, LoadedFunc mLoadedFunc,
                           bool mIsAsync) {
    Asset* asset = GetAsset(AssetName(mAssetType, Lower(mAssetName)));
    // Keys are lower case but the caller's spelling is kept beside them: "MainPanel" is looked up
    // as "mainpanel" with mainName "MainPanel". It is set before the request because the load may
    // complete inside it.
    if (auto* single = dynamic_cast<SingleAsset*>(asset)) single->mainName = mAssetName;
    LoadAsset(asset, std::move(mLoadedFunc), mIsAsync);
}

void CoreResMgr::LoadScene(const std::string& mSceneName, tw::LoadSceneMode mode, LoadedFunc mLoadedFunc) {
    Asset* asset = GetAsset(AssetName(AssetType::Scene, Lower(mSceneName)));
    if (auto* scene = dynamic_cast<SceneAsset*>(asset)) {
        // Both fields are set before the request, since queueing the record may start its routine
        // at once.
        scene->loadMode = mode;
        scene->sceneName = mSceneName;
    }
    LoadAsset(asset, std::move(mLoadedFunc), true);
}

// Looks at the head only and takes one step. A finished head is removed in one call and its
// successor is started by a later one, which keeps a single load in flight.
void CoreResMgr::TryLoad() {
    if (assetLoadAsyncQuque.empty()) return;
    Asset* head = assetLoadAsyncQuque.front();
    switch (head->assetStatus) {
        case AssetStatus::Loaded:
            assetLoadAsyncQuque.pop_front();
            // The scene is in place: its bundle goes at once.
            if (dynamic_cast<SceneAsset*>(head)) head->Unload();
            break;
        case AssetStatus::Waiting:
            StartRoutine(LoadAsync(head));
            break;
        case AssetStatus::Loading:
            break;
        case AssetStatus::Unload:
            // Nothing is in flight for a head in this state, so it is dropped; left in place it
            // would block the records behind it.
            assetLoadAsyncQuque.pop_front();
            break;
    }
}

tw::Routine CoreResMgr::LoadAsync(Asset* mAsset) {
    co_await mAsset->LoadAsync();
    // Removes the finished head right away instead of leaving it for the late update.
    TryLoad();
}

void CoreResMgr::UnloadAsset(AssetType mAssetType, const std::string& mAssetName) {
    GetAsset(AssetName(mAssetType, Lower(mAssetName)))->Unload();
}

void CoreResMgr::UnloadAssets() {
    for (auto& [key, asset] : assetDict)
        if (!IsUIKind(key.type)) asset->Unload();
}

// Asking about a bundle not requested before makes its record, and a name absent from the
// manifests is logged. UnloadAsset and GetAssetInfo by name behave the same way.
float CoreResMgr::GetAssetLoadProgress(AssetType mAssetType, const std::string& mAssetName) {
    return GetAsset(AssetName(mAssetType, Lower(mAssetName)))->GetLoadProgress();
}

std::shared_ptr<AssetInfo> CoreResMgr::GetAssetInfo(AssetType mAssetType, const std::string& mAssetName) {
    return GetAsset(AssetName(mAssetType, Lower(mAssetName)))->assetInfo;
}

// Looks the object up in bundles that are already open and loads none. A missing or non-string
// bundle or name gives null; a missing or unknown kind widens the search to every bundle kind.
tw::Object* CoreResMgr::__Resolve(const tw::Json& mSpec) {
    if (!mSpec.is_object()) return nullptr;
    auto bundleIt = mSpec.find("bundle");
    auto nameIt = mSpec.find("name");
    if (bundleIt == mSpec.end() || !bundleIt->is_string() || nameIt == mSpec.end() || !nameIt->is_string())
        return nullptr;
    tw::AssetKind kind = tw::AssetKind::Any;
    if (auto kindIt = mSpec.find("kind"); kindIt != mSpec.end() && kindIt->is_string())
        kind = tw::ParseAssetKind(kindIt->get<std::string>()).value_or(tw::AssetKind::Any);
    const std::string bundleName = Lower(bundleIt->get<std::string>());
    for (AssetType type : AssetTypesHolding(kind)) {
        // Searches assetDict directly, because GetAsset would make a record and log an error for
        // each kind that has no bundle of this name. The first kind that yields an object wins.
        auto it = assetDict.find(AssetName(type, bundleName));
        if (it == assetDict.end()) continue;
        if (tw::AssetBundle* bundle = it->second->Bundle())
            if (tw::AssetObject* object = bundle->LoadAsset(nameIt->get<std::string>(), kind)) return object;
    }
    return nullptr;
}

}  // namespace M_Core
