#pragma once
// BundleManifest: the object a manifest bundle holds (named "AssetBundleManifest"): every bundle
// of a build by file name, each with its direct dependencies and, for a variant of a bundle
// ("textures.hd" of "textures"), its variant. Stored as JSON:
//   {"format": 1, "bundles": [{"name": "ui/login.u3d", "dependencies": ["ui/common.u3d"]},
//                             {"name": "textures.hd", "variant": "hd"}]}
// Parsing checks the form and bounds the counts; dependency walks stop at cycles.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetKind.h"
#include "engine/assets/AssetObject.h"

namespace tw {

class BundleManifest : public AssetObject {
public:
    static constexpr AssetKind kKind = AssetKindFromName("bundlemanifest");
    static constexpr size_t kMaxBundles = 100000;
    static constexpr size_t kMaxDependencies = 10000;  // of one bundle

    struct Entry {
        std::string name;
        std::string variant;  // empty: not a variant
        std::vector<std::string> dependencies;
    };

    BundleManifest(std::string name, std::vector<Entry> entries);

    std::string TypeName() const override { return "BundleManifest"; }
    AssetKind Kind() const override { return kKind; }

    // Every bundle, in stored order.
    std::vector<std::string> GetAllAssetBundles() const;
    // The bundles that are variants, in stored order.
    std::vector<std::string> GetAllAssetBundlesWithVariant() const;
    std::vector<std::string> GetDirectDependencies(const std::string& bundle) const;
    // Every bundle the bundle needs, directly or through others, each once, those a bundle needs
    // before it.
    std::vector<std::string> GetAllDependencies(const std::string& bundle) const;
    const std::vector<Entry>& Entries() const { return _entries; }

    // Null with the reason in error when the text is not a manifest of this form.
    static std::unique_ptr<BundleManifest> Parse(std::string name, const std::string& text, std::string& error);
    static std::string Write(const std::vector<Entry>& entries);

private:
    std::vector<Entry> _entries;
    std::map<std::string, size_t> _byName;
};

}  // namespace tw
