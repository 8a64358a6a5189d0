#pragma once
// The player's --dev: a game's source tree packed into a cache folder, which the player then
// runs as a package. Each pack makes only what changed: the packer's record of the last run is
// kept beside the package (pack-state.json), so a start with no source changed reads and writes
// nothing, and a repack writes only the bundles whose inputs changed. The package is written in
// place, so a game running from it goes on reading whole files.
//
//   <cache>/package/         the packed package (with BundleResources/Lua/ for loose-file mode)
//   <cache>/pack-state.json  what the last pack read and made
//   <cache>/lock             held while a player uses the folder
//
// The default cache folder is $XDG_CACHE_HOME/tidewell/dev/<source folder name>-<16 hex digits
// of the MD5 of its absolute path> (~/.cache when XDG_CACHE_HOME is unset).
#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "tools/pack/lib/PackCache.h"

namespace tw::player {

struct DevPackOutcome {
    bool ok = false;
    bool upToDate = false;  // nothing had changed; nothing was read or written
    std::vector<std::string> errors;
    std::vector<std::string> newWarnings;  // warnings the pack before did not give
    size_t bundles = 0;
    size_t bundlesWritten = 0;
    long milliseconds = 0;
    // Scripts below BundleResources/Lua/ ("game/ui.lua") whose content differs from the pack
    // before, or that are new; always empty for the first pack.
    std::vector<std::string> changedScripts;
    // The Lua bundle's file in the package; empty when the sources make none.
    std::string scriptBundle;
};

class DevPackage {
public:
    // cacheDir empty: the default folder for the source.
    DevPackage(std::string source, std::string cacheDir);
    ~DevPackage();
    DevPackage(const DevPackage&) = delete;
    DevPackage& operator=(const DevPackage&) = delete;

    // Makes the cache folder and takes its lock; false, with the reason, when the source is not a
    // folder, the folder can't be made or another player holds it.
    bool Open(std::string& error);
    // Packs what changed. rescan: read every source even when no stamp changed (a change was
    // seen, and a file system's times may be coarse). The first pack of a session also removes
    // bundle files that earlier sessions left.
    DevPackOutcome Pack(bool rescan);

    const std::string& Source() const { return _source; }
    const std::string& CacheDir() const { return _cacheDir; }
    std::string PackageDir() const { return _cacheDir + "/package"; }

    // The default cache folder for a source tree.
    static std::string DefaultCacheDir(const std::string& source);

private:
    std::map<std::string, std::string> ScriptDigests() const;
    void RemoveStaleBundles(const std::vector<pack::PackedBundle>& bundles) const;

    std::string _source;
    std::string _cacheDir;
    int _lock = -1;
    bool _packed = false;
    pack::PackCache _cache;
    std::vector<std::string> _warnings;
    std::map<std::string, std::string> _scripts;  // path below BundleResources/Lua -> MD5
};

}  // namespace tw::player
