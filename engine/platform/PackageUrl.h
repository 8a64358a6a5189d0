#pragma once
// Package URLs: where a location string points. Three forms name package content:
//   jar:file://P!/a/b   entry a/b of the package P (a folder or a zip file)
//   file://X            the file X
//   X                   the file X (a plain path)
// http:// and https:// name remote content, which the URL transfer fetches.
#include <string>

#include "engine/platform/PlatformResult.h"

namespace tw {

struct PackageLocation {
    enum class Kind { File, Archive, Remote };
    Kind kind = Kind::File;
    // File: the file's path. Archive: the package path P. Remote: the URL itself.
    std::string path;
    // Archive only: the entry below the package root, "/"-separated, without empty or "." pieces;
    // empty for the package root.
    std::string entry;
};

// Splits url into its location. Fails Malformed for an empty URL, a jar URL that is not
// "jar:file://P!..." and an entry that climbs out of its package with "..".
PlatformResult<PackageLocation> ParsePackageUrl(const std::string& url);

// True for http:// and https:// (any letter case).
bool IsRemoteUrl(const std::string& url);

}  // namespace tw
