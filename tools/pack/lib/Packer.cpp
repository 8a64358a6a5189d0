#include "tools/pack/lib/Packer.h"

#include <fstream>
#include <set>
#include <sstream>

#include "engine/assets/BundleIndex.h"
#include "framework/update/records/AssetManifest.h"
#include "tools/pack/lib/BundleWriter.h"
#include "tools/pack/lib/Md5.h"
#include "tools/pack/lib/PackModel.h"

namespace fs = std::filesystem;

namespace tw::pack {

namespace {

// The folders copied into the package as they are.
constexpr const char* kCopiedFolders[] = {"scenes", "Resources", "StreamingAssets"};

bool Inside(const fs::path& inner, const fs::path& outer) {
    auto i = inner.begin(), o = outer.begin();
    for (; o != outer.end(); ++o, ++i)
        if (i == inner.end() || *i != *o) return false;
    return true;
}

fs::path Canonical(const fs::path& p) {
    std::error_code ec;
    fs::path c = fs::weakly_canonical(fs::absolute(p, ec), ec);
    return ec ? p : c;
}

bool WriteFile(const fs::path& file, const std::string& bytes, std::string& error) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
        error = "can't write " + file.generic_string();
        return false;
    }
    return true;
}

M_Core::AssetName RecordName(const BundleName& n) {
    return M_Core::AssetName(n.type, n.name);
}

// manifest.json, written by the manifest record itself.
std::string ManifestText(const std::vector<PackedBundle>& bundles) {
    M_Core::AssetManifest manifest;
    for (auto& b : bundles) {
        M_Core::AssetInfo info;
        info.assetName = RecordName(b.name);
        for (auto& d : b.dependences) info.dependences.push_back(RecordName(d));
        info.hash = b.hash;
        info.size = static_cast<int64_t>(b.size);
        manifest.infoList.push_back(std::move(info));
    }
    return M_Core::AssetManifest::Write(manifest);
}

}  // namespace

PackResult Pack(const PackOptions& options) {
    PackResult result;
    Problems problems(options.source);
    auto finish = [&]() {
        result.errors = problems.errors;
        result.warnings = problems.warnings;
        result.ok = problems.errors.empty();
        return result;
    };
    std::error_code ec;
    if (!fs::is_directory(options.source, ec)) {
        problems.errors.push_back(options.source.generic_string() + ": the source folder does not exist");
        return finish();
    }
    fs::path src = Canonical(options.source), out = Canonical(options.out);
    if (Inside(out, src) || Inside(src, out)) {
        problems.errors.push_back(
            options.out.generic_string() +
            ": the output folder must lie outside the source folder and not contain it");
        return finish();
    }

    // Everything is read and checked before anything is written.
    std::string packageText;
    {
        std::ifstream in(options.source / "package.json", std::ios::binary);
        if (!in) {
            problems.Error("package.json", "missing: a package needs its settings file");
        } else {
            std::stringstream s;
            s << in.rdbuf();
            packageText = s.str();
            try {
                Json settings = Json::parse(packageText);
                if (!settings.is_object()) problems.Error("package.json", "expected a JSON object");
            } catch (const Json::parse_error& e) {
                problems.Error("package.json",
                               "invalid JSON at byte " + std::to_string(e.byte) + ": " + e.what());
            }
        }
    }
    std::string appText;
    WriteAppText(options.source, appText, problems);
    auto bundles = ScanAssets(options.source, problems);
    DeriveDependencies(bundles, problems);
    if (!problems.errors.empty()) return finish();

    std::vector<std::pair<PackedBundle, std::string>> files;
    for (auto& [name, b] : bundles) {
        BundleIndex index;
        index.name = name.name;
        std::vector<StoredFile> stored;
        PackedBundle packed;
        packed.name = name;
        packed.dependences = b.dependences;
        for (auto& o : b.objects) {
            index.entries.push_back(BundleEntry{o.name, o.kind, o.storedPath, o.data});
            stored.push_back(StoredFile{o.storedPath, o.bytes});
            packed.objects.push_back(o.name);
        }
        std::string bytes, error;
        if (!WriteBundle(index, stored, bytes, error)) {
            problems.Error(b.objects.front().file, error);
            continue;
        }
        packed.hash = Md5Hex(bytes);
        packed.size = bytes.size();
        packed.file = packed.hash + kBundleExtension;
        files.emplace_back(std::move(packed), std::move(bytes));
    }
    if (!problems.errors.empty()) return finish();

    fs::path bundleDir = options.out / "assets" / "bundles";
    fs::create_directories(bundleDir, ec);
    if (ec) {
        problems.errors.push_back(bundleDir.generic_string() + ": can't be made: " + ec.message());
        return finish();
    }
    std::string error;
    std::set<std::string> written;
    for (size_t i = 0; i < files.size(); ++i) {
        auto& [packed, bytes] = files[i];
        if (!WriteFile(bundleDir / packed.file, bytes, error)) {
            problems.errors.push_back(error);
            return finish();
        }
        written.insert(packed.file);
        if (options.progress)
            *options.progress << "[" << (i + 1) << "/" << files.size() << "] "
                              << BundleTypeName(packed.name.type) << " " << packed.name.name << " -> "
                              << packed.file << " (" << packed.size << " bytes, " << packed.objects.size()
                              << (packed.objects.size() == 1 ? " object)" : " objects)") << std::endl;
        result.bundles.push_back(packed);
    }
    // Bundles of earlier runs that this one no longer makes.
    for (auto& entry : fs::directory_iterator(bundleDir, ec)) {
        std::string name = entry.path().filename().string();
        if (entry.is_regular_file() && name.ends_with(kBundleExtension) && !written.count(name))
            fs::remove(entry.path(), ec);
    }
    if (!WriteFile(bundleDir / "manifest.json", ManifestText(result.bundles), error) ||
        !WriteFile(bundleDir / "app.txt", appText, error) ||
        !WriteFile(options.out / "package.json", packageText, error)) {
        problems.errors.push_back(error);
        return finish();
    }
    for (const char* folder : kCopiedFolders) {
        fs::path target = options.out / folder;
        fs::remove_all(target, ec);
        if (!fs::is_directory(options.source / folder)) continue;
        fs::copy(options.source / folder, target, fs::copy_options::recursive, ec);
        if (ec) {
            problems.errors.push_back((options.source / folder).generic_string() +
                                      ": can't be copied: " + ec.message());
            return finish();
        }
    }
    if (options.progress)
        *options.progress << "packed " << result.bundles.size() << " bundles into "
                          << bundleDir.generic_string() << std::endl;
    return finish();
}

}  // namespace tw::pack
