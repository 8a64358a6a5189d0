#pragma once
// AssetName: the identity of one asset bundle, its kind and its name. Two names are equal when
// both the kind and the exact name text are equal (case-sensitive).
#include <string>

#include "framework/update/records/AssetType.h"

namespace M_Core {

class AssetName {
public:
    AssetType type = AssetType::Shader;
    std::string name;

    AssetName() = default;
    AssetName(AssetType mType, std::string mName) : type(mType), name(std::move(mName)) {}

    bool operator==(const AssetName&) const = default;
};

// Equality as above; hash = hash of the type value XOR hash of the name text.
struct AssetNameComparer {
    size_t operator()(const AssetName& mName) const {
        return AssetTypeComparer()(mName.type) ^ std::hash<std::string>()(mName.name);
    }
    bool operator()(const AssetName& a, const AssetName& b) const { return a == b; }
};

}  // namespace M_Core
