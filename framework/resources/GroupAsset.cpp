/*
 * Keeps the objects taken from one bundle by name, so a repeated request returns the same object
 * while it is alive. Loading only opens the bundle; lookups fill the list.
 */
#include "framework/resources/GroupAsset.h"

namespace M_Core {

void GroupAsset::LoadAsset() {
    __ReadBundle();
}

tw::Routine GroupAsset::LoadAssetAsync() {
    co_await __ReadBundleAsync();
    __TakeRequestBundle();
}

tw::AssetObject* GroupAsset::GetAsset(const std::string& name) {
    auto it = _assetList.find(name);
    if (it != _assetList.end()) {
        if (auto* kept = it->second.Get()) return kept;
        // The dead entry has to go, because emplace below doesn't overwrite an existing key.
        _assetList.erase(it);  // destroyed elsewhere since
    }
    if (!_assetBundle) return nullptr;
    tw::AssetObject* object = _assetBundle->LoadAsset(name, ObjectKind());
    if (object) {
        _assetList.emplace(name, object);
    } else {
        __ReportNoObject(name, false);  // a name it lacks is the caller's to report
    }
    return object;
}

void GroupAsset::UnloadAsset() {
    // The list is emptied before anything is destroyed, so a lookup made during destruction can't
    // find a dying object.
    auto kept = std::move(_assetList);
    _assetList.clear();
    for (auto& [name, object] : kept) tw::DestroyImmediate(object.Get());
}

void GroupAsset::UnloadAssetBundle() {
    __ReleaseBundle();
}

}  // namespace M_Core
