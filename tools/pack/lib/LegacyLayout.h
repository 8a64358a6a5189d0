#pragma once
// The older file-list layout of a package's StreamingAssets/ folder: with legacy bundles, every
// bundle again as "<kind>/<name>.u3d" beside the manifest bundle "StreamingAssets" (the engine's
// bundle manifest, object "AssetBundleManifest"); and always "files.txt", one "path|md5" line
// per file of the folder, in path order.
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "tools/pack/lib/Packer.h"

namespace tw::pack {

// The file name of a bundle in the legacy layout: "uiprefab/login.u3d".
std::string LegacyBundleFile(const BundleName& name);
// Writes the bundles and the manifest bundle below folder; false with the reason in error.
bool WriteLegacyBundles(const std::filesystem::path& folder,
                        const std::vector<std::pair<PackedBundle, std::string>>& bundles, std::string& error);
// Writes folder/files.txt for every file below folder.
bool WriteFileList(const std::filesystem::path& folder, std::string& error);

}  // namespace tw::pack
