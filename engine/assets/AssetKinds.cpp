/*
 * Holds the kinds in a deque that starts with the built-in ones and grows through Add. Lookups
 * scan it in insertion order under a shared lock, while Add keeps the exclusive lock from its
 * clash check to its insertion, so two threads can't both add the same name. Returned pointers
 * outlive the lock because push_back on a deque leaves existing elements in place.
 */
#include "engine/assets/AssetKinds.h"

#include <mutex>

namespace tw {

// The assets module's own kinds (AssetDecoder.cpp).
void AddBuiltInAssetKinds(std::deque<AssetKindInfo>& kinds);

AssetKinds& AssetKinds::Instance() {
    static AssetKinds table;
    return table;
}

AssetKinds::AssetKinds() {
    // Fills _kinds directly: going through Instance() here would re-enter the static that is still
    // being constructed.
    AddBuiltInAssetKinds(_kinds);
}

AssetStatus AssetKinds::Add(AssetKindInfo info) {
    if (info.name.empty() || info.name == "any") {
        return {AssetCode::BadArgument, "an asset kind needs a name other than \"any\""};
    }
    if (!info.decode) {
        return {AssetCode::BadArgument, "asset kind \"" + info.name + "\" has no decoder"};
    }
    std::unique_lock lock(_mutex);
    for (const AssetKindInfo& k : _kinds) {
        // An empty type name clashes with nothing, so several kinds may leave it out.
        if (k.name == info.name || k.kind == info.kind ||
            (!info.typeName.empty() && k.typeName == info.typeName)) {
            return {AssetCode::BadArgument, "asset kind \"" + info.name + "\" clashes with the kind \"" + k.name + "\" (" +
                    k.typeName + ") already registered"};
        }
    }
    _kinds.push_back(std::move(info));
    return AssetStatus::Ok();
}

const AssetKindInfo* AssetKinds::Find(AssetKind kind) const {
    std::shared_lock lock(_mutex);
    for (const AssetKindInfo& k : _kinds)
        if (k.kind == kind) return &k;
    return nullptr;
}

const AssetKindInfo* AssetKinds::FindName(const std::string& name) const {
    std::shared_lock lock(_mutex);
    for (const AssetKindInfo& k : _kinds)
        if (k.name == name) return &k;
    return nullptr;
}

const AssetKindInfo* AssetKinds::FindTypeName(const std::string& typeName) const {
    std::shared_lock lock(_mutex);
    for (const AssetKindInfo& k : _kinds)
        if (k.typeName == typeName) return &k;
    return nullptr;
}

std::vector<AssetKind> AssetKinds::All() const {
    std::shared_lock lock(_mutex);
    std::vector<AssetKind> all;
    for (const AssetKindInfo& k : _kinds) all.push_back(k.kind);
    return all;
}

}  // namespace tw
