#pragma once
// AssetKinds: the process-wide table of asset kinds — each kind's name, the engine type name
// that kind rules and scripts use for it, and its decoder. It starts with the assets module's
// own kinds; a module with a kind of its own adds it from its kinds hook (ModuleRegistry.h), so
// bundles, the built-in resources folder and the framework's kind rules take it with no other
// change. Kinds are added before a runtime runs; lookups may come from any thread.
#include <deque>
#include <functional>
#include <memory>
#include <shared_mutex>
#include <string>
#include <vector>

#include "engine/assets/AssetDecoder.h"
#include "engine/assets/AssetResult.h"

namespace tw {

// Turns the stored bytes of one object into the object of its kind, or fails with the reason
// (Malformed, TooLarge, Unsupported) when the bytes aren't one.
using AssetDecode = std::function<AssetDecoded(DecodeInput& in)>;

struct AssetKindInfo {
    AssetKind kind = AssetKind::Any;
    std::string name;      // in bundle.json and asset references: "texture"
    std::string typeName;  // the engine type name: "Texture"
    AssetDecode decode;
};

class AssetKinds {
public:
    static AssetKinds& Instance();

    // Adds a kind. Fails BadArgument, with the reason, when its name, type name or value is
    // taken, its name is empty or "any", or it has no decoder.
    AssetStatus Add(AssetKindInfo info);

    // Null when no kind has it. The entries stay where they are for the whole process.
    const AssetKindInfo* Find(AssetKind kind) const;
    const AssetKindInfo* FindName(const std::string& name) const;
    const AssetKindInfo* FindTypeName(const std::string& typeName) const;
    // Every kind, in the order added.
    std::vector<AssetKind> All() const;

private:
    AssetKinds();

    mutable std::shared_mutex _mutex;
    std::deque<AssetKindInfo> _kinds;
};

}  // namespace tw
