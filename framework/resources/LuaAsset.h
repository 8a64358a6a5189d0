#pragma once
// LuaAsset: the script bundle; loading it across frames takes every script text out of it. The
// Lua start-up later asks for it at once and finds the list filled.
#include <string>

#include "framework/resources/Asset.h"

namespace M_Core {

class LuaAsset : public Asset {
public:
    std::string TypeName() const override { return "M_Core.LuaAsset"; }

    // Reads the bundle only; the list is filled by the across-frames load alone.
    void LoadAsset() override { __ReadBundle(); }
    void UnloadAsset() override { _assetList.reset(); }
    tw::Routine LoadAssetAsync() override { return __LoadAllObjectsAsync(_assetList); }
    tw::AssetObject* GetAsset() override { return nullptr; }
    tw::AssetObject* GetAsset(const std::string&) override { return nullptr; }
    std::optional<AssetList> GetAssets() override { return __LiveObjects(_assetList); }
    void UnloadAssetBundle() override { __ReleaseBundle(); }

private:
    std::optional<KeptObjects> _assetList;
};

}  // namespace M_Core
