#pragma once
// A game package on disk: a folder or a zip file with package.json, scenes/, assets/bundles/,
// Resources/ and StreamingAssets/.
//
// package.json: {"name": "hello", "scenes": ["boot", ...], "settings": {"webUrl": "http://.../",
// "toServerSeek": "<21 characters>", "server": {"host": "127.0.0.1", "port": 7700}, "seed": 42}}. Scenes are scenes/<name>.json; their build indices
// follow the list, and the first is loaded at start.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/FieldCodec.h"
#include "engine/core/Runtime.h"

namespace tw::player {

struct PackageInfo {
    std::string root;  // absolute path of the folder or zip
    std::string name;
    std::vector<std::string> scenes;
    Json settings = Json::object();

    // jar:file://<root>!/<entry>
    std::string EntryUrl(const std::string& entry) const;
};

// Reads and checks the text of package.json into info (root set by the caller); false, and
// `error` naming the file, the JSON path and the expected type, on failure.
bool ReadPackageJson(const std::string& text, const std::string& file, PackageInfo& info, std::string& error);
// Reads and checks package.json; nothing, and `error` naming the file and the reason, on failure.
std::optional<PackageInfo> OpenPackage(const std::string& path, std::string& error);
// Applies the deployment values of the settings (update server address, handshake text) and
// seeds the random source when the settings name a seed.
bool ApplyPackageSettings(const PackageInfo& package, std::string& error);
// Builds one scene of the package; throws ContentError naming the file and the reason.
std::unique_ptr<Scene> BuildPackageScene(const PackageInfo& package, const std::string& sceneName);
// Puts every scene of the package in the runtime's build list.
void RegisterPackageScenes(Runtime& runtime, const PackageInfo& package);

}  // namespace tw::player
