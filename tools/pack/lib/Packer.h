#pragma once
// The packer: turns a game's source tree into a package.
//
//   SOURCE/package.json            copied (first scene and package settings)
//   SOURCE/app.json                the application description, written as assets/bundles/app.txt
//   SOURCE/scenes/ Resources/ StreamingAssets/   copied as they are
//   SOURCE/BundleResources/...     asset sources, one bundle per asset (see docs/packaging.md)
//
// Output: OUT/assets/bundles/<md5>.kelpo3d, manifest.json, app.txt, plus the copies. Nothing is
// written when any source is wrong; every problem is reported, naming the file and the reason.
#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "framework/update/records/AssetType.h"

namespace tw::pack {

// Bundle kinds as the manifest numbers them: the client's own asset types.
using BundleType = M_Core::AssetType;
inline std::string BundleTypeName(BundleType type) { return M_Core::AssetTypeName(type); }

struct BundleName {
    BundleType type = BundleType::Lua;
    std::string name;  // lower case
    bool operator==(const BundleName&) const = default;
    auto operator<=>(const BundleName& o) const {
        if (type != o.type) return static_cast<int>(type) <=> static_cast<int>(o.type);
        return name <=> o.name;
    }
};

struct PackedBundle {
    BundleName name;
    std::vector<BundleName> dependences;  // in order of first reference
    std::vector<std::string> objects;     // object names, in bundle order
    std::string hash;                     // md5 of the file, lower-case hex
    uint64_t size = 0;
    std::string file;  // "<hash>.kelpo3d"
};

struct PackOptions {
    std::filesystem::path source;
    std::filesystem::path out;
    std::ostream* progress = nullptr;  // one line per bundle
    // Also writes every bundle under its name into StreamingAssets/ with the engine's bundle
    // manifest, for the older file-list scheme.
    bool legacyBundles = false;
};

struct PackResult {
    bool ok = false;
    std::vector<std::string> errors;    // "<file>: <reason>"
    std::vector<std::string> warnings;  // skipped files, cleared secrets
    std::vector<PackedBundle> bundles;  // sorted by kind, then name
};

// The folder of the asset sources inside SOURCE.
inline constexpr const char* kAssetRoot = "BundleResources";
inline constexpr const char* kBundleExtension = ".kelpo3d";
inline constexpr const char* kLuaBundle = "lua64";
inline constexpr const char* kShaderBundle = "shader";

PackResult Pack(const PackOptions& options);

}  // namespace tw::pack
