#pragma once
// The one reader of package content. Every piece that reads from the installed package
// (bundles, app.txt, manifest.json, built-in resources, scenes) goes through it, so a package
// may be a folder or a zip file without any reader knowing which:
//   jar:file://P!/a/b  reads P/a/b when P is a folder and the entry a/b when P is a zip file;
//   file://X and X     read the file X.
// Remote URLs (http, https) are refused: the URL transfer fetches them.
// Every operation is safe on any thread and never throws; failures come back as text naming
// the URL and the reason.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tw {

struct PackageData {
    std::vector<uint8_t> bytes;
    std::string error;  // empty on success

    bool Ok() const { return error.empty(); }
    explicit operator bool() const { return Ok(); }
    std::string Text() const { return std::string(bytes.begin(), bytes.end()); }
};

struct PackageListing {
    // Names directly inside the folder, sorted; sub-folders end with "/".
    std::vector<std::string> names;
    std::string error;  // empty on success

    bool Ok() const { return error.empty(); }
    explicit operator bool() const { return Ok(); }
};

class PackageReader {
public:
    // Called while reading with the bytes read so far and the total.
    using Progress = std::function<void(uint64_t done, uint64_t total)>;

    // The whole content of the file or entry. A zip entry is refused, naming the limit, when it
    // would inflate past the bounds of ArchiveLimits.h.
    static PackageData Read(const std::string& url, const Progress& onProgress = {});
    // The path on disk the URL names when it is not an entry of a zip package (whether anything
    // is there is the caller's to find out), for readers that read files in place; nothing for
    // zip entries and bad URLs.
    static std::optional<std::string> PlainFile(const std::string& url);
    // Whether the URL names an existing file, folder, entry or entry folder.
    static bool Exists(const std::string& url);
    // Whether the URL names a folder (a package folder, a zip's root or a folder inside either).
    static bool IsFolder(const std::string& url);
    // Size in bytes of the file or entry; nothing when it is missing or a folder.
    static std::optional<uint64_t> Size(const std::string& url);
    // The names directly inside a folder.
    static PackageListing List(const std::string& url);
};

}  // namespace tw
