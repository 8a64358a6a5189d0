/*
 * Reads a bundle at once or across frames, then takes the main object out on the first GetAsset
 * and keeps it for later calls. Object and bundle are released separately.
 */
#include "framework/resources/SingleAsset.h"

namespace M_Core {

void SingleAsset::LoadAsset() {
    __ReadBundle();
}

tw::Routine SingleAsset::LoadAssetAsync() {
    co_await __ReadBundleAsync();
    __TakeRequestBundle();
}

tw::AssetObject* SingleAsset::GetAsset() {
    if (!_mainAsset && _assetBundle) {
        // "UI/Prefab/Login" names the object Login; a name whose only "/" comes first is kept.
        auto slash = mainName.rfind('/');
        if (slash != std::string::npos && slash > 0) mainName = mainName.substr(slash + 1);
        _mainAsset = _assetBundle->LoadAsset(mainName, ObjectKind());
        // A miss leaves _mainAsset empty, so the next call looks and reports again.
        if (!_mainAsset.Get()) __ReportNoObject(mainName, true);
    }
    return _mainAsset.Get();
}

void SingleAsset::UnloadAsset() {
    tw::DestroyImmediate(_mainAsset.Get());
    _mainAsset.Reset();
}

void SingleAsset::UnloadAssetBundle() {
    __ReleaseBundle();
}

}  // namespace M_Core
