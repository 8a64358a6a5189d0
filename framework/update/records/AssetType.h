#pragma once
// AssetType: the kind of an asset bundle, and its key comparer.
#include <cstdint>
#include <functional>
#include <string>

namespace M_Core {

enum class AssetType : int32_t {
    Shader = 0,
    Lua = 1,
    UISprite = 2,
    UITexture = 3,
    UIPrefab = 4,
    Audio = 5,
    FontSystem = 6,
    FontBitmap = 7,
    Animator = 8,
    Scene = 9,
};

// The member name ("UIPrefab"); the number in decimal for a value outside the list.
std::string AssetTypeName(AssetType mType);

// Equality of AssetType keys by value; hash = hash of the value.
struct AssetTypeComparer {
    size_t operator()(AssetType mType) const { return std::hash<int32_t>()(static_cast<int32_t>(mType)); }
    bool operator()(AssetType a, AssetType b) const { return a == b; }
};

}  // namespace M_Core
