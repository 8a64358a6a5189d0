/*
 * Writes the legacy form of a packed folder: bundles under readable names with a manifest bundle,
 * and a list of file digests. LegacyBundleFile gives both the path a bundle is written to and the
 * name the manifest uses for it, so the two agree. WriteFileList reads the folder back from disk,
 * so it has to run after everything else is in place.
 */
#include "tools/pack/lib/LegacyLayout.h"

#include <algorithm>
#include <fstream>

#include "engine/assets/BundleIndex.h"
#include "engine/assets/BundleManifest.h"
#include "framework/core/_GConst.h"
#include "tools/pack/lib/BundleWriter.h"
#include "engine/platform/Md5.h"
#include "tools/pack/lib/PackModel.h"

namespace fs = std::filesystem;

namespace tw::pack {

namespace {

// A folder that can't be made needs no check of its own: opening the file then fails and the
// stream state reports it. The state is tested after close, so a failed flush counts as well.
bool Write(const fs::path& file, const std::string& bytes, std::string& error) {
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) error = "can't write " + file.generic_string();
    return static_cast<bool>(out);
}

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

std::string LegacyBundleFile(const BundleName& name) {
    return Lower(BundleTypeName(name.type)) + "/" + name.name + _GConst::EXT_NAME;
}

bool WriteLegacyBundles(const fs::path& folder, const std::vector<std::pair<PackedBundle, std::string>>& bundles,
                        std::string& error) {
    std::vector<BundleManifest::Entry> entries;
    for (const auto& [packed, bytes] : bundles) {
        BundleManifest::Entry entry;
        entry.name = LegacyBundleFile(packed.name);
        // Dependencies are given as file names, the same form as entry.name, so they can be looked
        // up among the entries.
        for (const BundleName& d : packed.dependences) entry.dependencies.push_back(LegacyBundleFile(d));
        if (!Write(folder / entry.name, bytes, error)) return false;
        entries.push_back(std::move(entry));
    }
    BundleIndex index;
    index.name = _GConst::ASSET_DIR;
    index.entries.push_back({"AssetBundleManifest", BundleManifest::kKind, "manifest.json", nullptr});
    std::string manifest;
    if (!WriteBundle(index, {{"manifest.json", BundleManifest::Write(entries)}}, manifest, error)) return false;
    // The manifest bundle is a single file directly in the folder, with no extension added.
    return Write(folder / _GConst::ASSET_DIR, manifest, error);
}

bool WriteFileList(const fs::path& folder, std::string& error) {
    std::vector<std::string> files;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        std::string rel = it->path().lexically_relative(folder).generic_string();
        // The list can't hold its own digest, and one from an earlier run may be there. Only the
        // top-level file is left out; "sub/files.txt" would be listed.
        if (rel != "files.txt") files.push_back(rel);
    }
    if (ec) {
        error = folder.generic_string() + ": can't be read: " + ec.message();
        return false;
    }
    // A directory walk has no defined order; sorting makes the same files give the same list.
    std::sort(files.begin(), files.end());
    std::string list;
    for (const std::string& rel : files) list += rel + "|" + Md5Hex(ReadAll(folder / rel)) + "\n";
    return Write(folder / "files.txt", list, error);
}

}  // namespace tw::pack
