#include "tools/pack/lib/Packer.h"

#include <fstream>
#include <set>
#include <sstream>

#include "engine/assets/BundleIndex.h"
#include "engine/core/SceneFile.h"
#include "framework/update/records/AssetManifest.h"
#include "tools/pack/lib/BundleWriter.h"
#include "tools/pack/lib/LegacyLayout.h"
#include "tools/pack/lib/Md5.h"
#include "tools/pack/lib/Output.h"
#include "tools/pack/lib/PackModel.h"
#include "tools/pack/lib/SourceChecks.h"
#include "tools/pack/lib/SourceFile.h"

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
        std::string reason;
        if (!ReadSourceFile(options.source / "package.json", packageText, reason)) {
            problems.Error("package.json",
                           reason == "missing" ? "missing: a package needs its settings file" : reason);
        } else {
            // Read as the player reads it, with the same bounds.
            try {
                Json settings = ParseContentJson(packageText, "");
                if (!settings.is_object()) problems.Error("package.json", "expected a JSON object");
            } catch (const ContentError& e) {
                problems.Error("package.json", std::string(e.what()).substr(2));  // "<file>: <reason>"
            }
        }
    }
    std::string appText;
    WriteAppText(options.source, appText, problems);
    CheckTopLevel(options.source, problems);
    auto bundles = ScanAssets(options.source, problems);
    CheckPreloads(bundles, problems);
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

    // Written into a folder beside OUT that takes OUT's place once everything is in it.
    StagedOutput staged(options.out);
    std::string error;
    if (!staged.Begin(error)) {
        problems.errors.push_back(error);
        return finish();
    }
    const fs::path stage = staged.Path();
    fs::path bundleDir = stage / "assets" / "bundles";
    fs::create_directories(bundleDir, ec);
    if (ec) {
        problems.errors.push_back(bundleDir.generic_string() + ": can't be made: " + ec.message());
        return finish();
    }
    std::vector<PackedBundle> packedBundles;
    for (size_t i = 0; i < files.size(); ++i) {
        auto& [packed, bytes] = files[i];
        if (!WriteFile(bundleDir / packed.file, bytes, error)) {
            problems.errors.push_back(error);
            return finish();
        }
        if (options.progress)
            *options.progress << "[" << (i + 1) << "/" << files.size() << "] "
                              << BundleTypeName(packed.name.type) << " " << packed.name.name << " -> "
                              << packed.file << " (" << packed.size << " bytes, " << packed.objects.size()
                              << (packed.objects.size() == 1 ? " object)" : " objects)") << std::endl;
        packedBundles.push_back(packed);
    }
    if (!WriteFile(bundleDir / "manifest.json", ManifestText(packedBundles), error) ||
        !WriteFile(bundleDir / "app.txt", appText, error) ||
        !WriteFile(stage / "package.json", packageText, error)) {
        problems.errors.push_back(error);
        return finish();
    }
    for (const char* folder : kCopiedFolders) {
        fs::path from = options.source / folder;
        if (!fs::is_directory(from, ec)) continue;
        if (!CopySourceTree(from, stage / folder, folder, problems)) return finish();
    }
    // The older file-list scheme unpacks what files.txt names from StreamingAssets/.
    const fs::path streaming = stage / "StreamingAssets";
    if ((options.legacyBundles && !WriteLegacyBundles(streaming, files, error)) ||
        (fs::is_directory(streaming, ec) && !WriteFileList(streaming, error))) {
        problems.errors.push_back(error);
        return finish();
    }
    if (!staged.Commit(error)) {
        problems.errors.push_back(error);
        return finish();
    }
    result.bundles = std::move(packedBundles);
    bundleDir = options.out / "assets" / "bundles";
    if (options.progress)
        *options.progress << "packed " << result.bundles.size() << " bundles into "
                          << bundleDir.generic_string() << std::endl;
    return finish();
}

}  // namespace tw::pack
