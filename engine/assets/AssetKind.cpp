/*
 * Translates between kind values and names through the AssetKinds table, with Any handled apart
 * because Add refuses the name "any".
 */
#include "engine/assets/AssetKind.h"

#include "engine/assets/AssetKinds.h"

namespace tw {

const char* AssetKindName(AssetKind kind) {
    if (kind == AssetKind::Any) return "any";
    const AssetKindInfo* info = AssetKinds::Instance().Find(kind);
    // The pointer stays valid because table entries are never removed or changed.
    return info ? info->name.c_str() : "?";
}

std::optional<AssetKind> ParseAssetKind(const std::string& name) {
    const AssetKindInfo* info = AssetKinds::Instance().FindName(name);
    if (!info) return std::nullopt;
    return info->kind;
}

}  // namespace tw
