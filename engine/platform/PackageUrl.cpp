/*
 * Sorts a location string into remote, archive or plain file and cuts it into the parts each kind
 * needs. ParsePackageUrl tests the forms in a fixed order, remote first, then "jar:", and whatever
 * is left becomes a file path, so a plain path needs no scheme. Schemes match in any letter case,
 * while the path itself is kept as written.
 */
#include "engine/platform/PackageUrl.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace tw {

namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    return std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
}

// Rebuilds an entry path from its non-empty pieces; false when a ".." piece would leave the root.
bool NormaliseEntry(std::string_view raw, std::string& out) {
    out.clear();
    size_t start = 0;
    while (start <= raw.size()) {
        size_t end = raw.find('/', start);
        // The last piece ends at raw.size(), which sets start one past it and stops the loop;
        // "/a//./b" gives "a/b", and an empty raw gives an empty entry.
        if (end == std::string_view::npos) end = raw.size();
        std::string_view piece = raw.substr(start, end - start);
        // Refuses the piece wherever it stands, so "a/../b" fails as well as "../b".
        if (piece == "..") return false;
        if (!piece.empty() && piece != ".") {
            if (!out.empty()) out += '/';
            out.append(piece);
        }
        start = end + 1;
    }
    return true;
}

}  // namespace

bool IsRemoteUrl(const std::string& url) {
    return StartsWithNoCase(url, "http://") || StartsWithNoCase(url, "https://");
}

PlatformResult<PackageLocation> ParsePackageUrl(const std::string& url) {
    PackageLocation out;
    if (url.empty()) {
        return {PlatformCode::Malformed, "empty URL"};
    }
    if (url.find('\0') != std::string::npos) {
        return {PlatformCode::Malformed, "URL '" + url + "' contains a NUL character"};
    }
    if (IsRemoteUrl(url)) {
        out.kind = PackageLocation::Kind::Remote;
        out.path = url;
        return out;
    }
    constexpr std::string_view jar = "jar:file://";
    constexpr std::string_view file = "file://";
    if (StartsWithNoCase(url, "jar:")) {
        if (!StartsWithNoCase(url, jar)) {
            return {PlatformCode::Malformed, "URL '" + url + "' is not of the form jar:file://<package>!/<entry>"};
        }
        std::string_view rest = std::string_view(url).substr(jar.size());
        size_t bang = rest.find('!');
        // A '!' divides only before '/' or at the very end, so a package name may hold one:
        // "/a!b.zip!/x" skips the first and splits into "/a!b.zip" and "/x".
        while (bang != std::string_view::npos && bang + 1 < rest.size() && rest[bang + 1] != '/')
            bang = rest.find('!', bang + 1);
        if (bang == std::string_view::npos || bang == 0) {
            return {PlatformCode::Malformed, "URL '" + url + "' names no package before '!/'"};
        }
        out.kind = PackageLocation::Kind::Archive;
        out.path = std::string(rest.substr(0, bang));
        if (!NormaliseEntry(rest.substr(bang + 1), out.entry)) {
            return {PlatformCode::Malformed, "URL '" + url + "' names an entry outside its package"};
        }
        return out;
    }
    out.kind = PackageLocation::Kind::File;
    out.path = StartsWithNoCase(url, file) ? url.substr(file.size()) : url;
    if (out.path.empty()) {
        return {PlatformCode::Malformed, "URL '" + url + "' names no file"};
    }
    return out;
}

}  // namespace tw
