#pragma once
// AssetDefine: how bundles of one AssetType are loaded and kept.
#include <string>

namespace M_Core {

class AssetDefine {
public:
    // The engine type name of the object requested from the bundle when an asset is taken
    // out of it ("Object" accepts any object).
    std::string type;
    // Bundles of this kind, and every bundle they depend on, are never unloaded once loaded.
    bool isCache = false;
    // A bundle of this kind holds several named assets and is handled as a group bundle.
    bool isGroup = false;

    AssetDefine() = default;
    AssetDefine(std::string mType, bool mIsCache, bool mIsGroup)
        : type(std::move(mType)), isCache(mIsCache), isGroup(mIsGroup) {}
};

}  // namespace M_Core
