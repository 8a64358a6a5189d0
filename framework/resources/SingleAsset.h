#pragma once
// SingleAsset: a bundle with one main object (a UI texture or template, an audio clip, a font,
// an animator controller), taken out by name on first use.
#include <string>

#include "framework/resources/Asset.h"

namespace M_Core {

class SingleAsset : public Asset {
public:
    std::string TypeName() const override { return "M_Core.SingleAsset"; }

    // The name under which the main object is requested, as the caller wrote it; a path is cut
    // to its last part when the object is first taken.
    std::string mainName;

    void LoadAsset() override;
    void UnloadAsset() override;
    tw::Routine LoadAssetAsync() override;
    tw::AssetObject* GetAsset() override;
    tw::AssetObject* GetAsset(const std::string&) override { return nullptr; }
    std::optional<AssetList> GetAssets() override { return std::nullopt; }
    void UnloadAssetBundle() override;

private:
    tw::Ref<tw::AssetObject> _mainAsset;
};

}  // namespace M_Core
