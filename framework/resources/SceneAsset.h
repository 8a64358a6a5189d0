#pragma once
// SceneAsset: a scene bundle; loading it reads the bundle and then loads its scene into the
// running game. The bundle is released right after (the scene stays intact).
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "framework/resources/Asset.h"

namespace M_Core {

class SceneAsset : public Asset {
public:
    std::string TypeName() const override { return "M_Core.SceneAsset"; }

    tw::LoadSceneMode loadMode = tw::LoadSceneMode::Single;
    std::string sceneName;

    // Scenes are only loaded across frames.
    void LoadAsset() override {}
    void UnloadAsset() override {}
    tw::Routine LoadAssetAsync() override;
    tw::AssetObject* GetAsset() override { return nullptr; }
    tw::AssetObject* GetAsset(const std::string&) override { return nullptr; }
    std::optional<AssetList> GetAssets() override { return std::nullopt; }
    // Closes the bundle but keeps the objects the loaded scene uses.
    void UnloadAssetBundle() override;

private:
    // Closed bundles whose objects a loaded copy of the scene may still use; freed once a later
    // single-mode load of this scene has replaced every earlier copy.
    std::vector<std::unique_ptr<tw::AssetBundle>> _releasedBundles;
};

}  // namespace M_Core
