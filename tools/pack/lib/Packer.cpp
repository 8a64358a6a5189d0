/*
 * Turns a source folder into a package. Pack first reads and checks the source, gathering
 * problems, then makes the bundles in memory, and only then writes. Without a cache it writes to a
 * staging folder that is swapped in at the end; with one it updates the output folder in place and
 * reuses bundles whose input digest is known. Errors collect in one Problems object, which decides
 * at each exit whether the result is ok.
 */
#include "tools/pack/lib/Packer.h"

#include <fstream>
#include <set>
#include <sstream>

#include "engine/assets/BundleIndex.h"
#include "engine/core/SceneFile.h"
#include "framework/update/records/AssetManifest.h"
#include "tools/pack/lib/BundleWriter.h"
#include "tools/pack/lib/LegacyLayout.h"
#include "engine/platform/Md5.h"
#include "tools/pack/lib/Output.h"
#include "tools/pack/lib/PackCache.h"
#include "tools/pack/lib/PackModel.h"
#include "tools/pack/lib/SourceChecks.h"
#include "tools/pack/lib/SourceFile.h"

namespace fs = std::filesystem;

namespace tw::pack {

namespace {

// The folders copied into the package as they are.
constexpr const char* kCopiedFolders[] = {"scenes", "Resources", "StreamingAssets"};

// Compares whole path components, so "/a/bc" is not inside "/a/b". Equal paths count as inside.
bool Inside(const fs::path& inner, const fs::path& outer) {
    auto i = inner.begin(), o = outer.begin();
    for (; o != outer.end(); ++o, ++i)
        if (i == inner.end() || *i != *o) return false;
    return true;
}

// weakly_canonical resolves links and ".." but accepts a path whose end doesn't exist yet, as OUT
// on a first run. If it fails, the path is used as given.
fs::path Canonical(const fs::path& p) {
    std::error_code ec;
    fs::path c = fs::weakly_canonical(fs::absolute(p, ec), ec);
    return ec ? p : c;
}

bool WriteFile(const fs::path& file, const std::string& bytes, std::string& error) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing before the test makes a failed flush show in the stream state.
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
    // Entries keep the order of the bundles given, so the same list gives the same record.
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

// The digest of everything a bundle file is made of: equal digests give equal bytes.
std::string InputDigest(const BundleIndex& index, const std::vector<StoredFile>& stored) {
    // The files go in one after another, path and then bytes, in the order WriteBundle would add
    // them, because a different order makes a different archive.
    Md5Stream md5;
    md5.AddField(index.ToJson());
    for (const StoredFile& f : stored) {
        md5.AddField(f.path);
        md5.AddField(f.bytes);
    }
    return md5.Hex();
}

// A bundle of the cache's last run with these inputs whose file is still in OUT.
const PackedBundle* Reusable(const PackCache* cache, const std::string& digest, const fs::path& bundleDir) {
    // An empty digest means the inputs are unknown, so it must not match a cached bundle that has
    // an empty digest as well.
    if (!cache || digest.empty()) return nullptr;
    for (const PackedBundle& b : cache->bundles) {
        if (b.inputDigest != digest) continue;
        std::error_code ec;
        auto size = fs::file_size(bundleDir / b.file, ec);
        // Compares the size on disk with the recorded one, so a file that is missing or cut short
        // is made again.
        return !ec && size == b.size ? &b : nullptr;
    }
    return nullptr;
}

// Whether OUT still holds what the cache's last run wrote.
bool OutputIntact(const PackCache& cache, const fs::path& out) {
    // Checks that the files are present; if one is gone, Pack goes through the whole run and
    // doesn't report the output as up to date.
    std::error_code ec;
    if (!fs::is_regular_file(out / "package.json", ec)) return false;
    for (const PackedBundle& b : cache.bundles)
        if (!fs::is_regular_file(out / "assets" / "bundles" / b.file, ec)) return false;
    return true;
}

// A bundle to write: its record and, unless OUT holds its file already, its bytes.
struct Made {
    PackedBundle packed;
    std::string bytes;
    // When true, bytes is empty, and the hash, size and file name in packed come from the cache.
    bool kept = false;
};

}  // namespace

// Every way out goes through finish, which copies the collected problems into the result; ok means
// that no error was recorded, while warnings don't count against it. The cache is changed only
// near the end, so a failed run leaves the former record standing.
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
    // Compared in resolved form, so a link or ".." can't hide that one folder lies in the other.
    // With the source "/p", both "/p/out" and "/" are refused as output.
    fs::path src = Canonical(options.source), out = Canonical(options.out);
    if (Inside(out, src) || Inside(src, out)) {
        problems.errors.push_back(
            options.out.generic_string() +
            ": the output folder must lie outside the source folder and not contain it");
        return finish();
    }
    // Legacy output needs the bytes of each bundle, which a reused bundle doesn't have, so the
    // cache is left out and the run is staged.
    PackCache* cache = options.legacyBundles ? nullptr : options.cache;
    // Stamped before anything is read, so a change made while packing shows in the next run.
    std::optional<SourceStamps> stamps;
    if (cache) {
        stamps = StampSourceTree(options.source);
        // Empty sources in the cache mean that the former run had no usable stamps. Two empty maps
        // would compare equal, so that case is excluded first.
        if (stamps && !cache->sources.empty() && *stamps == cache->sources && OutputIntact(*cache, options.out)) {
            result.bundles = cache->bundles;
            result.upToDate = true;
            return finish();
        }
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
                // Parsed with an empty file name, so the text starts with ": ". Those two
                // characters are dropped because Error puts the path in front itself.
                problems.Error("package.json", std::string(e.what()).substr(2));  // "<file>: <reason>"
            }
        }
    }
    std::string appText;
    // These checks don't stop at the first one that fails, so one run can report problems from
    // several. DeriveDependencies comes last because it works on the bundles that ScanAssets
    // returned.
    WriteAppText(options.source, appText, problems);
    CheckTopLevel(options.source, problems);
    auto bundles = ScanAssets(options.source, problems);
    CheckPreloads(bundles, problems);
    CheckLanguageTables(options.source, problems);
    DeriveDependencies(bundles, problems);
    if (!problems.errors.empty()) return finish();

    // The folder in OUT itself, not the stage, since this is where the files of the cached run
    // lie.
    const fs::path outBundles = options.out / "assets" / "bundles";
    std::vector<Made> made;
    for (auto& [name, b] : bundles) {
        BundleIndex index;
        index.name = name.name;
        std::vector<StoredFile> stored;
        Made m;
        PackedBundle& packed = m.packed;
        packed.name = name;
        packed.dependences = b.dependences;
        for (auto& o : b.objects) {
            // Each object goes into the index and the file list under the same stored path, which
            // ties the entry to its bytes.
            index.entries.push_back(BundleEntry{o.name, o.kind, o.storedPath, o.data});
            stored.push_back(StoredFile{o.storedPath, o.bytes});
            packed.objects.push_back(o.name);
        }
        packed.inputDigest = InputDigest(index, stored);
        // The digest is taken from the inputs, so a known bundle is recognised without building
        // its zip.
        if (const PackedBundle* known = Reusable(cache, packed.inputDigest, outBundles)) {
            packed.hash = known->hash;
            packed.size = known->size;
            packed.file = known->file;
            m.kept = true;
            made.push_back(std::move(m));
            continue;
        }
        std::string error;
        if (!WriteBundle(index, stored, m.bytes, error)) {
            problems.Error(b.objects.front().file, error);
            // Carries on with the other bundles so that their errors are reported too; the test
            // after the loop ends the run before anything is written.
            continue;
        }
        // The file is named by the hash of its content, so a changed bundle gets a new name and
        // doesn't overwrite the file of the old one.
        packed.hash = Md5Hex(m.bytes);
        packed.size = m.bytes.size();
        packed.file = packed.hash + kBundleExtension;
        made.push_back(std::move(m));
    }
    if (!problems.errors.empty()) return finish();

    // Into a folder beside OUT that takes OUT's place once everything is in it; with a cache,
    // into OUT itself, file by file.
    StagedOutput staged(options.out);
    std::string error;
    // With a cache neither Begin nor Commit is called and the staged object stays idle.
    if (!cache && !staged.Begin(error)) {
        problems.errors.push_back(error);
        return finish();
    }
    const fs::path stage = cache ? options.out : staged.Path();
    // Both ways of writing put their reason in the shared error, which the callers below add to
    // the problems.
    auto write = [&](const fs::path& file, const std::string& bytes) {
        return cache ? UpdateFile(file, bytes, error) : WriteFile(file, bytes, error);
    };
    fs::path bundleDir = stage / "assets" / "bundles";
    fs::create_directories(bundleDir, ec);
    if (ec) {
        problems.errors.push_back(bundleDir.generic_string() + ": can't be made: " + ec.message());
        return finish();
    }
    std::vector<PackedBundle> packedBundles;
    for (size_t i = 0; i < made.size(); ++i) {
        auto& [packed, bytes, kept] = made[i];
        // A kept bundle exists only in a cached run, where stage is OUT, so its file is already in
        // bundleDir.
        if (!kept) {
            if (!write(bundleDir / packed.file, bytes)) {
                problems.errors.push_back(error);
                return finish();
            }
            ++result.bundlesWritten;
        }
        if (options.progress)
            *options.progress << "[" << (i + 1) << "/" << made.size() << "] "
                              << BundleTypeName(packed.name.type) << " " << packed.name.name << " -> "
                              << packed.file << " (" << packed.size << " bytes, " << packed.objects.size()
                              << (packed.objects.size() == 1 ? " object" : " objects")
                              << (kept ? ", unchanged)" : ")") << std::endl;
        packedBundles.push_back(packed);
    }
    // Written after the bundles: when OUT is updated in place, manifest.json then names only
    // bundle files that are already there.
    if (!write(bundleDir / "manifest.json", ManifestText(packedBundles)) ||
        !write(bundleDir / "app.txt", appText) || !write(stage / "package.json", packageText)) {
        problems.errors.push_back(error);
        return finish();
    }
    std::vector<std::pair<fs::path, fs::path>> copied;  // source folder, folder in the package
    for (const char* folder : kCopiedFolders) copied.push_back({folder, folder});
    if (options.looseScripts) copied.push_back({fs::path(kAssetRoot) / "Lua", fs::path(kAssetRoot) / "Lua"});
    for (auto& [from, to] : copied) {
        if (!fs::is_directory(options.source / from, ec)) {
            // In an updated OUT the folder may remain from an earlier run although the source has
            // dropped it.
            if (cache) fs::remove_all(stage / to, ec);
            continue;
        }
        // The reason is already in problems. Without a cache, the destructor of staged then
        // removes the unfinished stage.
        if (!CopySourceTree(options.source / from, stage / to, from, problems, cache != nullptr)) return finish();
    }
    // The older file-list scheme unpacks what files.txt names from StreamingAssets/.
    const fs::path streaming = stage / "StreamingAssets";
    std::vector<std::pair<PackedBundle, std::string>> legacy;
    if (options.legacyBundles)
        for (auto& m : made) legacy.emplace_back(m.packed, m.bytes);
    // The order matters: the legacy bundles have to be on disk before files.txt is made, or they
    // would be missing from it. Writing them also creates StreamingAssets when the source has
    // none, so the folder test comes after it.
    if ((options.legacyBundles && !WriteLegacyBundles(streaming, legacy, error)) ||
        (fs::is_directory(streaming, ec) && !WriteFileList(streaming, error))) {
        problems.errors.push_back(error);
        return finish();
    }
    // The last step that can fail; an earlier return from a staged run leaves OUT untouched.
    if (!cache && !staged.Commit(error)) {
        problems.errors.push_back(error);
        return finish();
    }
    result.bundles = std::move(packedBundles);
    if (cache) {
        cache->bundles = result.bundles;
        // Without stamps the sources are stored empty, so the next run can't take the up-to-date
        // shortcut but can still reuse bundles by digest.
        cache->sources = stamps ? *stamps : SourceStamps{};
    }
    // Until here bundleDir may point into the stage, a path that is gone after Commit, so the
    // message needs the final folder.
    bundleDir = options.out / "assets" / "bundles";
    if (options.progress)
        *options.progress << "packed " << result.bundles.size() << " bundles into "
                          << bundleDir.generic_string() << std::endl;
    return finish();
}

}  // namespace tw::pack
