/*
 * Packs a source tree into a cache folder and works out which scripts differ from the pack before.
 * Open has to succeed first: it settles the folder, takes the lock and loads the saved record into
 * _cache. Pack hands that record to the packer, saves it again and compares script digests. The
 * first Pack of an object only sets the baseline for later comparisons and clears away old bundle
 * files.
 */
#include "player/DevPackage.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <set>

#include "engine/platform/Md5.h"
#include "tools/pack/lib/SourceFile.h"

namespace fs = std::filesystem;

namespace tw::player {

namespace {

std::string StateFile(const std::string& cacheDir) { return cacheDir + "/pack-state.json"; }

}  // namespace

DevPackage::DevPackage(std::string source, std::string cacheDir)
    : _source(std::move(source)), _cacheDir(std::move(cacheDir)) {}

DevPackage::~DevPackage() {
    if (_lock >= 0) ::close(_lock);  // closing releases the lock
}

std::string DevPackage::DefaultCacheDir(const std::string& source) {
    std::error_code ec;
    // Resolves links and dots, so different spellings of one folder lead to the same cache.
    fs::path absolute = fs::weakly_canonical(fs::absolute(source, ec), ec);
    std::string name = absolute.filename().string();
    // The file system root has no file name of its own.
    if (name.empty()) name = "source";
    std::string base;
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg)
        base = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home)
        base = std::string(home) + "/.cache";
    else
        base = fs::temp_directory_path(ec).string();
    return base + "/tidewell/dev/" + name + "-" + Md5Hex(absolute.string()).substr(0, 16);
}

bool DevPackage::Open(std::string& error) {
    std::error_code ec;
    if (!fs::is_directory(_source, ec)) {
        error = _source + ": no such source folder (--dev needs a game's source tree)";
        return false;
    }
    if (_cacheDir.empty()) _cacheDir = DefaultCacheDir(_source);
    // Made absolute once, so a later change of the working folder does not move the package.
    _cacheDir = fs::absolute(_cacheDir, ec).lexically_normal().string();
    while (_cacheDir.size() > 1 && _cacheDir.back() == '/') _cacheDir.pop_back();
    fs::create_directories(_cacheDir, ec);
    if (ec) {
        error = _cacheDir + ": can't make the --dev cache folder: " + ec.message();
        return false;
    }
    std::string lockFile = _cacheDir + "/lock";
    // O_CLOEXEC keeps a program started by the player from inheriting the descriptor, which would
    // hold the lock after the player had closed it.
    _lock = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (_lock < 0) {
        error = lockFile + ": can't be opened";
        return false;
    }
    // LOCK_NB fails at once instead of waiting. The lock belongs to the open file, so it also ends
    // when the process crashes, and a lock file left on disk blocks nobody.
    if (::flock(_lock, LOCK_EX | LOCK_NB) != 0) {
        error = _cacheDir + ": another tidewell --dev is using this cache folder; give this one its own with --dev-cache";
        return false;
    }
    // A record that can't be read only costs a full pack.
    std::string ignored;
    if (auto cache = pack::PackCache::Load(StateFile(_cacheDir), ignored)) _cache = std::move(*cache);
    return true;
}

DevPackOutcome DevPackage::Pack(bool rescan) {
    DevPackOutcome outcome;
    auto start = std::chrono::steady_clock::now();
    // An edit within one tick of the file system's clock can leave a stamp unchanged. Dropping the
    // remembered sources makes the packer read them anew, while the rest of the record still goes
    // to it.
    if (rescan) _cache.sources.clear();
    pack::PackOptions options;
    options.source = _source;
    options.out = PackageDir();
    options.looseScripts = true;
    options.cache = &_cache;
    pack::PackResult result = pack::Pack(options);
    outcome.milliseconds = static_cast<long>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count());
    outcome.ok = result.ok;
    outcome.upToDate = result.upToDate;
    outcome.errors = result.errors;
    // Done before the check of ok, so a failed pack's warnings become the baseline too. After {A,
    // B}, a pack that gives {B, C} reports only C as new.
    if (!result.upToDate) {
        for (const std::string& w : result.warnings)
            if (std::find(_warnings.begin(), _warnings.end(), w) == _warnings.end()) outcome.newWarnings.push_back(w);
        _warnings = result.warnings;
    }
    // A failed pack leaves _scripts alone, so the next good pack is compared with the last good
    // one and still reports edits made in between.
    if (!result.ok) return outcome;
    outcome.bundles = result.bundles.size();
    outcome.bundlesWritten = result.bundlesWritten;
    for (const pack::PackedBundle& b : result.bundles)
        if (b.name.type == pack::BundleType::Lua && b.name.name == pack::kLuaBundle)
            outcome.scriptBundle = PackageDir() + "/assets/bundles/" + b.file;

    std::string error;
    // A record that can't be saved is only a warning, since the package itself has been made.
    if (!result.upToDate && !_cache.Save(StateFile(_cacheDir), error)) outcome.newWarnings.push_back(error);
    // An up-to-date pack can reuse the known digests, but the first pack has none and must read
    // the scripts even when nothing changed.
    std::map<std::string, std::string> scripts = result.upToDate && _packed ? _scripts : ScriptDigests();
    if (_packed) {
        for (auto& [path, digest] : scripts) {
            // With a:1, b:2 before and a:1, b:3, c:4 now, b and c are reported. A script that has
            // gone is not, because only the new list is walked.
            auto before = _scripts.find(path);
            if (before == _scripts.end() || before->second != digest) outcome.changedScripts.push_back(path);
        }
    } else {
        RemoveStaleBundles(result.bundles);
    }
    _scripts = std::move(scripts);
    _packed = true;
    return outcome;
}

std::map<std::string, std::string> DevPackage::ScriptDigests() const {
    std::map<std::string, std::string> out;
    fs::path root = fs::path(PackageDir()) / pack::kAssetRoot / "Lua";
    std::error_code ec;
    // A missing Lua folder sets ec and ends the loop at once, which gives an empty map.
    for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (out.size() == pack::kMaxStampedFiles) break;
        std::string rel = it->path().lexically_relative(root).generic_string();
        std::string bytes, reason;
        std::error_code kind;
        if (!rel.ends_with(".lua") || !it->is_regular_file(kind) || !pack::ReadSourceFile(it->path(), bytes, reason))
            continue;
        // The key has forward slashes and no leading folder, as in "game/ui.lua", the form
        // LiveReload compares with module file names.
        out[rel] = Md5Hex(bytes);
    }
    return out;
}

void DevPackage::RemoveStaleBundles(const std::vector<pack::PackedBundle>& bundles) const {
    std::set<std::string> current;
    for (const pack::PackedBundle& b : bundles) current.insert(b.file);
    fs::path folder = fs::path(PackageDir()) / "assets" / "bundles";
    // Collected first and removed afterwards, because it is unspecified whether a directory
    // iterator notices files deleted during its walk.
    std::vector<fs::path> stale;
    std::error_code ec;
    for (auto it = fs::directory_iterator(folder, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (name.ends_with(pack::kBundleExtension) && !current.count(name)) stale.push_back(it->path());
    }
    for (const fs::path& p : stale) fs::remove(p, ec);
}

}  // namespace tw::player
