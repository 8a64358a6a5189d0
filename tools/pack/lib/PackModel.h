#pragma once
// The packer's picture of a source tree: bundles to write, their objects and dependencies.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/assets/AssetKind.h"
#include "engine/core/FieldCodec.h"
#include "tools/pack/lib/Packer.h"

namespace tw::pack {

struct SourceObject {
    std::string name;
    AssetKind kind = AssetKind::Text;
    std::filesystem::path file;  // relative to SOURCE, for messages
    std::string storedPath;      // inside the bundle
    std::string bytes;
    Json data;  // kind data of the entry
};

struct SourceBundle {
    BundleName name;
    std::vector<SourceObject> objects;
    std::vector<BundleName> dependences;
};

// Collects problems; files are named relative to SOURCE.
class Problems {
public:
    explicit Problems(std::filesystem::path source) : _source(std::move(source)) {}
    void Error(const std::filesystem::path& file, const std::string& reason) {
        errors.push_back(Name(file) + ": " + reason);
    }
    void Warning(const std::filesystem::path& file, const std::string& reason) {
        warnings.push_back(Name(file) + ": " + reason);
    }
    std::string Name(const std::filesystem::path& file) const { return (_source / file).generic_string(); }

    std::vector<std::string> errors;
    std::vector<std::string> warnings;

private:
    std::filesystem::path _source;
};

// Reads SOURCE/BundleResources into bundles, checking names and content.
std::map<BundleName, SourceBundle> ScanAssets(const std::filesystem::path& source, Problems& problems);
// Fills every bundle's dependences from the asset references of its templates and scenes, and
// reports references to missing assets and dependency cycles.
void DeriveDependencies(std::map<BundleName, SourceBundle>& bundles, Problems& problems);
// app.txt from SOURCE/app.json.
bool WriteAppText(const std::filesystem::path& source, std::string& appText, Problems& problems);

std::string Lower(std::string s);

}  // namespace tw::pack
