/*
 * Runs the loading and release of a bundle record around the steps its derived kind supplies. Load
 * and LoadAsync set the status, let the kind read, then hand the record to the waiting callbacks;
 * the protected helpers do the reading for the kinds. A bundle read across frames belongs first to
 * its request and passes to _assetBundle through __TakeRequestBundle; Bundle finds it in either
 * place. When objects are absent or of another kind, the report methods log it without stopping
 * the load.
 */
#include "framework/resources/Asset.h"

#include <algorithm>
#include <cctype>

#include "engine/platform/Log.h"
#include "framework/resources/AssetObjectKind.h"

namespace M_Core {

Asset::~Asset() = default;

void Asset::Load() {
    assetStatus = AssetStatus::Loading;
    LoadAsset();
    // Set before the callbacks run, so one of them may call Unload, which acts only on a Loaded
    // record.
    assetStatus = AssetStatus::Loaded;
    LoadComplete();
}

tw::Routine Asset::LoadAsync() {
    assetStatus = AssetStatus::Loading;
    // The routine uses this record after the wait, so the record must outlive it.
    co_await LoadAssetAsync();
    assetStatus = AssetStatus::Loaded;
    LoadComplete();
}

void Asset::LoadComplete() {
    if (onLoaded.empty()) return;
    // Taken out first: a callback that requests this record again while it is loading (after a
    // release) waits for the next completion.
    auto callbacks = std::move(onLoaded);
    onLoaded.clear();
    for (auto& callback : callbacks)
        if (callback) callback(this);
}

float Asset::GetLoadProgress() const {
    const float n = assetInfo ? static_cast<float>(assetInfo->dependences.size()) : 0.0f;
    switch (assetStatus) {
        case AssetStatus::Waiting:
            // Three dependencies give 3 / 4 = 0.75 while waiting.
            return n > 0 ? n / (n + 1) : 0.0f;
        case AssetStatus::Loading: {
            float p = 0;
            if (_asyncOperation) {
                p = 0.5f + 0.5f * _asyncOperation->Progress();
            } else if (_assetBundleCreateRequest) {
                p = 0.5f * _assetBundleCreateRequest->Progress();
            }
            // With three dependencies and the bundle half read, p is 0.25 and the result (0.25 +
            // 3) / 4 = 0.8125; with the object load half done, p is 0.75 and the result 0.9375.
            return n > 0 ? (p + n) / (n + 1) : p;
        }
        case AssetStatus::Loaded:
        case AssetStatus::Unload:
            break;
    }
    return 1.0f;
}

void Asset::Unload() {
    if (isCache || assetStatus != AssetStatus::Loaded) return;
    // Changed first, so a second call, or one made from the steps below, returns at once.
    assetStatus = AssetStatus::Unload;
    UnloadAsset();
    UnloadAssetBundle();
}

tw::AssetBundle* Asset::Bundle() const {
    if (_assetBundle) return _assetBundle.get();
    return _assetBundleCreateRequest ? _assetBundleCreateRequest->Bundle() : nullptr;
}

tw::AssetKind Asset::ObjectKind() const {
    return AssetObjectKind(assetDefine.type);
}

bool Asset::__HasBundleFile() const {
    return assetInfo && !assetInfo->hash.empty() && !assetInfo->loadPath.empty();
}

void Asset::__ReadBundle() {
    if (!__HasBundleFile()) return;
    _assetBundle = tw::AssetBundle::LoadFromFile(assetInfo->loadPath);
    if (_assetBundle) _assetBundle->SetResolver(resolver);
}

tw::Routine Asset::__ReadBundleAsync() {
    if (!__HasBundleFile()) co_return;
    _assetBundleCreateRequest = tw::AssetBundle::LoadFromFileAsync(assetInfo->loadPath);
    co_await tw::WaitFor(_assetBundleCreateRequest);
    if (auto* bundle = _assetBundleCreateRequest ? _assetBundleCreateRequest->Bundle() : nullptr)
        bundle->SetResolver(resolver);
}

void Asset::__TakeRequestBundle() {
    if (!_assetBundleCreateRequest) return;
    _assetBundle = _assetBundleCreateRequest->TakeBundle();
    _assetBundleCreateRequest.reset();
}

tw::Routine Asset::__LoadAllObjectsAsync(std::optional<KeptObjects>& mList) {
    co_await __ReadBundleAsync();
    __TakeRequestBundle();
    if (!_assetBundle) co_return;
    __ReportOtherKinds();
    auto request = _assetBundle->LoadAllAssetsAsync(ObjectKind());
    // Lets GetLoadProgress show the second half.
    _asyncOperation = request;
    co_await tw::WaitFor(request);
    KeptObjects list;
    for (auto* object : request->AllAssets()) list.emplace_back(object);
    // Filled only when complete, so mList is never seen half done; a bundle without objects of the
    // kind leaves an empty list, not an unfilled one.
    mList = std::move(list);
    _asyncOperation.reset();
}

std::optional<Asset::AssetList> Asset::__LiveObjects(const std::optional<KeptObjects>& mList) {
    if (!mList) return std::nullopt;
    AssetList out;
    // Handles of destroyed objects are skipped: five kept with two destroyed give three.
    for (auto& object : *mList)
        if (auto* live = object.Get()) out.push_back(live);
    return out;
}

// Uses Bundle without a null check, so a caller must have made sure there is one, as both report
// methods do.
std::string Asset::__Describe() const {
    std::string record = assetInfo ? "(" + AssetTypeName(assetInfo->assetName.type) + ", " +
                                         assetInfo->assetName.name + ")"
                                   : std::string("(unnamed)");
    return "Load Asset Error: " + record + ": bundle '" + Bundle()->Label() + "'";
}

void Asset::__ReportNoObject(const std::string& name, bool absentToo) {
    tw::AssetBundle* bundle = Bundle();
    tw::AssetKind want = ObjectKind();
    if (!bundle || !bundle->IsOpen() || want == tw::AssetKind::Any) return;
    std::vector<tw::AssetKind> kinds = bundle->KindsOf(name);
    // Returns before the name is recorded, so a later call with absentToo can still report it.
    if (kinds.empty() && !absentToo) return;
    // Held as the right kind but unreadable: the bundle has said why.
    if (std::find(kinds.begin(), kinds.end(), want) != kinds.end()) return;
    std::string key = name;
    std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return std::tolower(c); });
    // Names differing only in case share a key: after 'Hero', 'hero' is not reported again.
    if (!_reportedNames.insert(key).second) return;
    std::string wanted = tw::AssetKindName(want);
    if (kinds.empty()) {
        tw::EngineLog::Error(__Describe() + " holds no " + wanted + " named '" + name + "'");
        return;
    }
    std::string found;
    for (tw::AssetKind k : kinds) found += (found.empty() ? "" : " and ") + std::string(tw::AssetKindName(k));
    tw::EngineLog::Error(__Describe() + " holds '" + name + "' as " + found + ", where this kind of bundle holds " +
                         wanted + " objects");
}

void Asset::__ReportOtherKinds() {
    tw::AssetBundle* bundle = Bundle();
    tw::AssetKind want = ObjectKind();
    if (!bundle || !bundle->IsOpen() || want == tw::AssetKind::Any) return;
    std::vector<std::string> others = bundle->ObjectsNotOf(want);
    if (others.empty()) return;
    std::string list;
    for (auto& o : others) list += (list.empty() ? "" : ", ") + o;
    tw::EngineLog::Error(__Describe() + " holds objects of the wrong kind, left out (this kind of bundle holds " +
                         std::string(tw::AssetKindName(want)) + " objects): " + list);
}

void Asset::__ReleaseBundle() {
    if (!_assetBundle) return;
    // A bundle still held by its request is not touched here; __TakeRequestBundle has to move it
    // over first.
    _assetBundle->Unload(true);
    _assetBundle.reset();
}

}  // namespace M_Core
