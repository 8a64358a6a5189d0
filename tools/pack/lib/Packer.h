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
    std::string inputDigest;  // md5 of what the file is made of (its index and stored files)
};

struct PackCache;

struct PackOptions {
    std::filesystem::path source;
    std::filesystem::path out;
    std::ostream* progress = nullptr;  // one line per bundle
    // Also writes every bundle under its name into StreamingAssets/ with the engine's bundle
    // manifest, for the older file-list scheme.
    bool legacyBundles = false;
    // Also copies BundleResources/Lua/ into OUT as it is: a game in loose-file script mode reads
    // its scripts from there.
    bool looseScripts = false;
    // Repacking into the same OUT, which a game may be running from (the player's --dev). OUT is
    // written in place: every file is replaced by a rename, so a reader gets the old or the new
    // one whole; bundle files, named by content, are only added (older ones stay for the running
    // game's manifest); the copied folders are made equal to the sources. A bundle whose inputs
    // the cache knows is not made again while its file is in OUT, and nothing at all is done when
    // no source file's stamp differs from the cache's. A successful run updates the cache.
    // Ignored with legacyBundles, which needs every bundle's bytes.
    PackCache* cache = nullptr;
};

struct PackResult {
    bool ok = false;
    std::vector<std::string> errors;    // "<file>: <reason>"
    std::vector<std::string> warnings;  // skipped files, cleared secrets
    std::vector<PackedBundle> bundles;  // sorted by kind, then name
    bool upToDate = false;       // with a cache: no source had changed, nothing was read or written
    size_t bundlesWritten = 0;   // bundle files made by this run (the others were in OUT already)
};

// The folder of the asset sources inside SOURCE.
inline constexpr const char* kAssetRoot = "BundleResources";
inline constexpr const char* kBundleExtension = ".kelpo3d";
inline constexpr const char* kLuaBundle = "lua64";
inline constexpr const char* kShaderBundle = "shader";

PackResult Pack(const PackOptions& options);

}  // namespace tw::pack
