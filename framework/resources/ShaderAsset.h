#pragma once
// ShaderAsset: the shader bundle; loading it across frames takes every shader out of it. Shaders
// are never released.
#include <string>

#include "framework/resources/Asset.h"

namespace M_Core {

class ShaderAsset : public Asset {
public:
    std::string TypeName() const override { return "M_Core.ShaderAsset"; }

    // Reads the bundle only; the list is filled by the across-frames load alone.
    void LoadAsset() override { __ReadBundle(); }
    void UnloadAsset() override {}
    tw::Routine LoadAssetAsync() override { return __LoadAllObjectsAsync(_assetList); }
    tw::AssetObject* GetAsset() override { return nullptr; }
    tw::AssetObject* GetAsset(const std::string&) override { return nullptr; }
    std::optional<AssetList> GetAssets() override { return __LiveObjects(_assetList); }
    void UnloadAssetBundle() override {}

private:
    std::optional<KeptObjects> _assetList;
};

}  // namespace M_Core
