#include "framework/resources/SceneAsset.h"

namespace M_Core {

tw::Routine SceneAsset::LoadAssetAsync() {
    co_await __ReadBundleAsync();
    auto* runtime = tw::Runtime::Current();
    // Without a bundle the read has already been reported; loading would only report the scene
    // missing once more.
    if (!runtime || !Bundle()) co_return;
    _asyncOperation = runtime->LoadSceneAsync(sceneName, loadMode);
    co_await tw::WaitFor(_asyncOperation);
    _asyncOperation.reset();
    if (loadMode == tw::LoadSceneMode::Single) _releasedBundles.clear();
}

void SceneAsset::UnloadAssetBundle() {
    if (!_assetBundleCreateRequest) return;
    if (auto bundle = _assetBundleCreateRequest->TakeBundle()) {
        bundle->Unload(false);
        _releasedBundles.push_back(std::move(bundle));
    }
    _assetBundleCreateRequest.reset();
}

}  // namespace M_Core
