#pragma once
// AssetInfo: one manifest entry. isPatch and loadPath are filled in memory by the asset
// bundle manager and never written.
#include <cstdint>
#include <string>
#include <vector>

#include "framework/update/records/AssetName.h"

namespace M_Core {

class AssetInfo {
public:
    AssetName assetName;
    // Bundles that must be loaded before this one.
    std::vector<AssetName> dependences;
    // Content hash of the bundle; also the stem of its file name.
    std::string hash;
    // Size of the bundle file in bytes.
    int64_t size = 0;

    // True when the bundle comes from the patch directory, false for the built-in copy.
    bool isPatch = false;
    // Full path from which the bundle is loaded.
    std::string loadPath;
};

}  // namespace M_Core
