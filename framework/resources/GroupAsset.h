#pragma once
// GroupAsset: a bundle of many named objects (the sprites of one atlas), each taken out on
// first use and kept.
#include <map>
#include <string>

#include "framework/resources/Asset.h"

namespace M_Core {

class GroupAsset : public Asset {
public:
    std::string TypeName() const override { return "M_Core.GroupAsset"; }

    void LoadAsset() override;
    void UnloadAsset() override;
    tw::Routine LoadAssetAsync() override;
    tw::AssetObject* GetAsset() override { return nullptr; }
    // The kept object, else the bundle's object of that name (kept when found; a missing one is
    // looked up again next time).
    tw::AssetObject* GetAsset(const std::string& name) override;
    std::optional<AssetList> GetAssets() override { return std::nullopt; }
    void UnloadAssetBundle() override;

private:
    std::map<std::string, tw::Ref<tw::AssetObject>> _assetList;
};

}  // namespace M_Core
