#pragma once
// Objects being taken out of a bundle over frames (AssetBundle::LoadAssetAsync and
// LoadAllAssetsAsync). Progress is the share of objects read; once done, Asset() is the first
// object (null when there was none) and AllAssets() every one read, in bundle order.
#include <vector>

#include "engine/assets/AssetObject.h"
#include "engine/core/AsyncOperation.h"

namespace tw {

class AssetRequest : public AsyncOperation {
public:
    // Empty handles for objects destroyed since.
    AssetObject* Asset() const { return _assets.empty() ? nullptr : _assets.front().Get(); }
    std::vector<AssetObject*> AllAssets() const {
        std::vector<AssetObject*> out;
        for (auto& r : _assets)
            if (auto* a = r.Get()) out.push_back(a);
        return out;
    }

    void Add(AssetObject* asset) { _assets.emplace_back(asset); }

private:
    std::vector<Ref<AssetObject>> _assets;
};

}  // namespace tw
