/*
 * Reads, sizes and lists package content, whether it lies in plain files or inside a zip. Each
 * public call first turns its URL into a Target through Resolve, then takes either the filesystem
 * branch or the zip branch. The zip branch opens the archive afresh, finds its content folder with
 * ZipRoot and maps the entry with InZip before any lookup. No archive handle or result is kept
 * between calls, so calls share no state here. Failures travel as text in the Target or the
 * result, and the calls that return a bool or an optional drop that text.
 */
#include "engine/platform/PackageReader.h"

#include <zip.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <new>
#include <set>

#include "engine/platform/ArchiveLimits.h"
#include "engine/platform/PackageUrl.h"

namespace fs = std::filesystem;

namespace tw {

namespace {

// The most that one read asks for, and so the longest step between two progress calls; also the
// step by which a full buffer grows.
constexpr size_t kChunk = 64 * 1024;

// Discarding closes the archive without writing anything back, which suits archives opened only
// for reading.
struct ZipCloser {
    void operator()(zip_t* z) const { zip_discard(z); }
};
struct ZipFileCloser {
    void operator()(zip_file_t* f) const { zip_fclose(f); }
};
using ZipPtr = std::unique_ptr<zip_t, ZipCloser>;
using ZipFilePtr = std::unique_ptr<zip_file_t, ZipFileCloser>;

std::string Fail(const std::string& url, const std::string& reason) {
    return "cannot read '" + url + "': " + reason;
}

// What a URL resolves to on disk: a plain path (a file, or a folder package's entry) or an
// entry inside a zip file.
struct Target {
    bool inZip = false;
    fs::path file;      // plain path, or the zip file
    std::string entry;  // entry inside the zip
    std::string error;  // set when the URL cannot be resolved
};

// Only a package location is looked up on disk here, to tell a folder from a zip. A file location
// is passed on unchecked, so its callers must handle a path where nothing exists.
Target Resolve(const std::string& url) {
    Target t;
    PlatformResult<PackageLocation> parsed = ParsePackageUrl(url);
    if (!parsed) {
        t.error = Fail(url, parsed.Message());
        return t;
    }
    const PackageLocation& loc = *parsed;
    switch (loc.kind) {
        case PackageLocation::Kind::Remote:
            t.error = Fail(url, "remote URLs are fetched by the URL transfer, not read from a package");
            return t;
        case PackageLocation::Kind::File:
            t.file = loc.path;
            return t;
        case PackageLocation::Kind::Archive:
            break;
    }
    std::error_code ec;
    // A failed lookup yields a status that is neither folder nor regular file, so it ends in the
    // "not found" branch without looking at ec.
    auto status = fs::status(loc.path, ec);
    if (fs::is_directory(status)) {
        // Joining an empty entry would add a trailing separator to the path, so the package folder
        // is then used as it stands.
        t.file = loc.entry.empty() ? fs::path(loc.path) : fs::path(loc.path) / loc.entry;
    } else if (fs::is_regular_file(status)) {
        t.inZip = true;
        t.file = loc.path;
        t.entry = loc.entry;
    } else {
        t.error = Fail(url, "package '" + loc.path + "' not found");
    }
    return t;
}

// On failure the result is null and error is filled; on success error is left untouched.
ZipPtr OpenZip(const std::string& url, const fs::path& file, std::string& error) {
    int code = 0;
    zip_t* z = zip_open(file.c_str(), ZIP_RDONLY, &code);
    if (!z) {
        zip_error_t ze;
        zip_error_init_with_code(&ze, code);
        error = Fail(url, "package '" + file.string() + "' is not a readable zip archive (" +
                              zip_error_strerror(&ze) + ")");
        // Releases the text that zip_error_strerror returned, so it must come after the message is
        // built.
        zip_error_fini(&ze);
    }
    return ZipPtr(z);
}

// The folder that holds a zip's content: "" when entries sit at its root, "top/" when every entry
// sits under one top folder that holds the package's "package.json" (what zipping a package's
// folder gives). The "__MACOSX/" folder some archivers add beside it does not count.
std::string ZipRoot(zip_t* z) {
    std::string root;
    zip_int64_t n = zip_get_num_entries(z, 0);
    for (zip_int64_t i = 0; i < n; ++i) {
        const char* raw = zip_get_name(z, static_cast<zip_uint64_t>(i), 0);
        if (!raw) continue;
        std::string_view name(raw);
        if (name.starts_with("__MACOSX/")) continue;
        size_t slash = name.find('/');
        // A name with no slash is a file at the top level, so there is no single enclosing folder.
        // With "game/package.json" and "game/a/b" the root is "game/"; one more entry "readme.txt"
        // makes it "".
        if (slash == std::string_view::npos || slash == 0) return "";
        std::string_view top = name.substr(0, slash + 1);
        if (root.empty()) {
            root = top;
        } else if (top != root) {
            return "";
        }
    }
    // Reached with an empty root when the archive has no entries that count. A sole top folder
    // without a package.json is ordinary content, so it stays part of the entry names.
    if (root.empty() || zip_name_locate(z, (root + "package.json").c_str(), 0) < 0) return "";
    return root;
}

// An entry of the package as named inside the zip ("" is the package's root folder).
std::string InZip(const std::string& root, const std::string& entry) {
    if (root.empty()) return entry;
    return entry.empty() ? root.substr(0, root.size() - 1) : root + entry;
}

// Whether some entry of the zip lies below folder ("" is the root, always a folder).
bool ZipHasFolder(zip_t* z, const std::string& folder) {
    if (folder.empty()) return true;
    // The slash keeps folder "ab" from matching "abc/x". Folders are found through the names below
    // them, so a zip without separate folder entries works too.
    std::string prefix = folder + "/";
    zip_int64_t n = zip_get_num_entries(z, 0);
    for (zip_int64_t i = 0; i < n; ++i) {
        const char* name = zip_get_name(z, static_cast<zip_uint64_t>(i), 0);
        if (name && std::string_view(name).starts_with(prefix)) return true;
    }
    return false;
}

// Index of a file entry (not a folder entry); -1 when there is none.
zip_int64_t ZipFileIndex(zip_t* z, const std::string& entry) {
    // The empty name stands for the root, which is a folder, so it is turned away before the
    // lookup.
    if (entry.empty()) return -1;
    return zip_name_locate(z, entry.c_str(), 0);
}

PackageData ReadPlain(const std::string& url, const fs::path& file,
                      const PackageReader::Progress& onProgress) {
    PackageData out;
    std::error_code ec;
    auto status = fs::status(file, ec);
    if (fs::is_directory(status)) {
        out.error = Fail(url, "'" + file.string() + "' is a folder");
        return out;
    }
    if (!fs::is_regular_file(status)) {
        out.error = Fail(url, "no such file '" + file.string() + "'");
        return out;
    }
    uint64_t total = fs::file_size(file, ec);
    // An unknown size only costs the preallocation: the buffer starts empty and grows by chunks.
    if (ec) total = 0;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        out.error = Fail(url, "'" + file.string() + "' cannot be opened");
        return out;
    }
    try {
        // Read straight into the result, a chunk at a time for progress; a file that grew since
        // its size was taken is read to its end.
        out.bytes.resize(static_cast<size_t>(total));
        size_t done = 0;
        while (in) {
            // A full buffer grows once more, so that the end of the file is seen rather than
            // assumed. A 100000-byte file is read as 65536 and 34464 bytes, then the buffer grows
            // to 165536, the next read gets 0 and the loop ends. An empty file takes the same way
            // out, with no progress call.
            if (done == out.bytes.size()) out.bytes.resize(done + kChunk);
            size_t want = std::min(kChunk, out.bytes.size() - done);
            in.read(reinterpret_cast<char*>(out.bytes.data() + done), static_cast<std::streamsize>(want));
            auto got = static_cast<size_t>(in.gcount());
            done += got;
            if (got == 0) break;
            // Taking the larger value keeps the total from falling below done when the size was
            // unknown or the file grew.
            if (onProgress) onProgress(done, std::max<uint64_t>(total, done));
        }
        // Cuts off the unused tail left by the last growth or by a file that shrank.
        out.bytes.resize(done);
        // Reaching the end sets only the eof and fail bits; bad means the read itself broke, and
        // the partial content is dropped.
        if (in.bad()) {
            out.bytes.clear();
            out.error = Fail(url, "reading '" + file.string() + "' failed");
        }
    } catch (const std::bad_alloc&) {
        out.bytes = {};
        out.error = Fail(url, "'" + file.string() + "' is too large to read into memory");
    }
    return out;
}

PackageData ReadZip(const std::string& url, const Target& t, const PackageReader::Progress& onProgress) {
    PackageData out;
    ZipPtr z = OpenZip(url, t.file, out.error);
    if (!z) return out;
    std::string entry = InZip(ZipRoot(z.get()), t.entry);
    zip_int64_t index = ZipFileIndex(z.get(), entry);
    if (index < 0) {
        // The lookup fails for folders as well as for missing names, so a second scan picks the
        // message that fits.
        out.error =
            ZipHasFolder(z.get(), entry)
                ? Fail(url, "entry '" + t.entry + "' of package '" + t.file.string() + "' is a folder")
                : Fail(url, "no entry '" + t.entry + "' in package '" + t.file.string() + "'");
        return out;
    }
    zip_stat_t st;
    zip_stat_init(&st);
    // Stays 0 when the archive does not state the size; the loop below then grows the buffer from
    // nothing.
    uint64_t total = 0;
    if (zip_stat_index(z.get(), static_cast<zip_uint64_t>(index), 0, &st) == 0 && (st.valid & ZIP_STAT_SIZE))
        total = st.size;
    // Declared after z, so it is destroyed first and the entry closes before its archive.
    ZipFilePtr f(zip_fopen_index(z.get(), static_cast<zip_uint64_t>(index), 0));
    if (!f) {
        out.error = Fail(url, "entry '" + t.entry + "' cannot be opened (" + zip_strerror(z.get()) + ")");
        return out;
    }
    uint64_t compressed = (st.valid & ZIP_STAT_COMP_SIZE) ? st.comp_size : 0;
    // The check returns the text of the broken limit, or an empty string when the entry may be
    // read. It comes before the resize so that a huge declared size is refused without allocating
    // for it.
    if (std::string limit = CheckArchiveEntrySize(t.entry, total, compressed); !limit.empty()) {
        out.error = Fail(url, "entry " + limit + " in package '" + t.file.string() + "'");
        return out;
    }
    try {
        // The declared size is checked above; what the entry really inflates to is bounded too.
        out.bytes.resize(static_cast<size_t>(total));
        size_t done = 0;
        for (;;) {
            if (done == out.bytes.size()) {
                if (done >= kMaxArchiveEntryBytes) {
                    out.bytes = {};
                    out.error = Fail(url, "entry '" + t.entry + "' of package '" + t.file.string() +
                                              "' inflates past the limit of " +
                                              std::to_string(kMaxArchiveEntryBytes) + " bytes for one entry");
                    return out;
                }
                // Growth is capped at the limit, so an entry that inflates beyond its declared
                // size cannot enlarge the buffer without end.
                out.bytes.resize(std::min<size_t>(done + kChunk, kMaxArchiveEntryBytes));
            }
            // A read may return fewer bytes than asked for, so done advances by what arrived; 0
            // marks the end and a negative value a fault.
            zip_int64_t got = zip_fread(f.get(), out.bytes.data() + done, std::min(kChunk, out.bytes.size() - done));
            if (got < 0) {
                out.bytes = {};
                out.error =
                    Fail(url, "entry '" + t.entry + "' is damaged (" + zip_file_strerror(f.get()) + ")");
                return out;
            }
            if (got == 0) break;
            done += static_cast<size_t>(got);
            if (onProgress) onProgress(done, std::max<uint64_t>(total, done));
        }
        out.bytes.resize(done);
    } catch (const std::bad_alloc&) {
        out.bytes = {};
        out.error = Fail(url, "entry '" + t.entry + "' is too large to read into memory");
    }
    return out;
}

}  // namespace

PackageData PackageReader::Read(const std::string& url, const Progress& onProgress) {
    Target t = Resolve(url);
    if (!t.error.empty()) return PackageData{{}, t.error};
    return t.inZip ? ReadZip(url, t, onProgress) : ReadPlain(url, t.file, onProgress);
}

std::optional<std::string> PackageReader::PlainFile(const std::string& url) {
    Target t = Resolve(url);
    // A package that does not exist also gives nothing, because Resolve fails on it; a missing
    // file inside a folder package still gives its path.
    if (!t.error.empty() || t.inZip) return std::nullopt;
    return t.file.string();
}

bool PackageReader::Exists(const std::string& url) {
    Target t = Resolve(url);
    if (!t.error.empty()) return false;
    if (!t.inZip) {
        std::error_code ec;
        return fs::exists(t.file, ec);
    }
    std::string error;
    ZipPtr z = OpenZip(url, t.file, error);
    if (!z) return false;
    std::string entry = InZip(ZipRoot(z.get()), t.entry);
    // The folder scan is needed for folders that exist only as a prefix of other names, which the
    // index lookup cannot find.
    return ZipFileIndex(z.get(), entry) >= 0 || ZipHasFolder(z.get(), entry);
}

bool PackageReader::IsFolder(const std::string& url) {
    Target t = Resolve(url);
    if (!t.error.empty()) return false;
    if (!t.inZip) {
        std::error_code ec;
        return fs::is_directory(t.file, ec);
    }
    std::string error;
    ZipPtr z = OpenZip(url, t.file, error);
    return z && ZipHasFolder(z.get(), InZip(ZipRoot(z.get()), t.entry));
}

std::optional<uint64_t> PackageReader::Size(const std::string& url) {
    Target t = Resolve(url);
    if (!t.error.empty()) return std::nullopt;
    if (!t.inZip) {
        std::error_code ec;
        if (!fs::is_regular_file(t.file, ec)) return std::nullopt;
        uint64_t size = fs::file_size(t.file, ec);
        if (ec) return std::nullopt;
        return size;
    }
    std::string error;
    ZipPtr z = OpenZip(url, t.file, error);
    if (!z) return std::nullopt;
    // Reads the size recorded in the archive, without inflating the entry.
    zip_int64_t index = ZipFileIndex(z.get(), InZip(ZipRoot(z.get()), t.entry));
    zip_stat_t st;
    zip_stat_init(&st);
    // The index is tested first, so that -1 is never cast to an unsigned index.
    if (index < 0 || zip_stat_index(z.get(), static_cast<zip_uint64_t>(index), 0, &st) != 0 ||
        !(st.valid & ZIP_STAT_SIZE))
        return std::nullopt;
    return st.size;
}

PackageListing PackageReader::List(const std::string& url) {
    PackageListing out;
    Target t = Resolve(url);
    if (!t.error.empty()) {
        out.error = t.error;
        return out;
    }
    if (!t.inZip) {
        std::error_code ec;
        if (!fs::is_directory(t.file, ec)) {
            out.error = Fail(url, "no such folder '" + t.file.string() + "'");
            return out;
        }
        // The error code is checked before the iterator, because a failed step also moves it to
        // the end and would pass for a complete listing.
        for (fs::directory_iterator it(t.file, ec), end; !ec && it != end; it.increment(ec)) {
            // A separate code keeps one entry of unreadable type from ending the whole listing;
            // that entry is listed without a slash.
            std::error_code typeEc;
            std::string name = it->path().filename().string();
            out.names.push_back(it->is_directory(typeEc) ? name + "/" : name);
        }
        if (ec) {
            out.names.clear();
            out.error = Fail(url, "listing '" + t.file.string() + "' failed (" + ec.message() + ")");
            return out;
        }
        // Directory iteration has no set order; sorting gives the same order as the set used for
        // zips.
        std::sort(out.names.begin(), out.names.end());
        return out;
    }
    ZipPtr z = OpenZip(url, t.file, out.error);
    if (!z) return out;
    std::string folder = InZip(ZipRoot(z.get()), t.entry);
    if (!ZipHasFolder(z.get(), folder)) {
        out.error = Fail(url, "no folder '" + t.entry + "' in package '" + t.file.string() + "'");
        return out;
    }
    std::string prefix = folder.empty() ? std::string() : folder + "/";
    // Many entries can share one sub-folder; the set keeps its name once and holds the names
    // sorted.
    std::set<std::string> names;
    zip_int64_t n = zip_get_num_entries(z.get(), 0);
    for (zip_int64_t i = 0; i < n; ++i) {
        const char* raw = zip_get_name(z.get(), static_cast<zip_uint64_t>(i), 0);
        if (!raw) continue;
        std::string_view name(raw);
        // Skips names outside the folder and the folder's own entry, whose remainder would be
        // empty.
        if (!name.starts_with(prefix) || name.size() == prefix.size()) continue;
        std::string_view rest = name.substr(prefix.size());
        size_t slash = rest.find('/');
        // Keeps the first path part, with its slash if more follows. For folder "a", the entries
        // "a/x.txt", "a/b/1" and "a/b/2" give "b/" and "x.txt".
        names.insert(slash == std::string_view::npos ? std::string(rest)
                                                     : std::string(rest.substr(0, slash + 1)));
    }
    out.names.assign(names.begin(), names.end());
    return out;
}

}  // namespace tw
