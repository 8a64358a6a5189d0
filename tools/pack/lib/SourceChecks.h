#pragma once
// Checks of a whole source tree beyond its single files: Lua scripts compile, the top level holds
// only what a package source has, and the bundles the client preloads at start are there.
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "tools/pack/lib/PackModel.h"

namespace tw::pack {

// Compiles the script as the player's loader does (nothing runs); false with
// "Lua syntax error at line N: <reason>" when it doesn't compile.
bool CheckLuaSyntax(std::string_view source, std::string& reason);

// Warns about each top-level entry of SOURCE that the packer does not read ("skipped").
void CheckTopLevel(const std::filesystem::path& source, Problems& problems);

// Warns about each bundle of the start-up's preload list ("lua64", "music_01", "music_02") that
// the sources don't make: the client's start-up logs an error for each one missing.
void CheckPreloads(const std::map<BundleName, SourceBundle>& bundles, Problems& problems);

}  // namespace tw::pack
