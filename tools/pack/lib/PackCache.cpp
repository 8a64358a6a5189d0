/*
 * Keeps the record that lets a later run skip work, and takes the stamps it is compared against.
 * StampSourceTree walks the source into a sorted map, so two trees can be compared with ==. ToJson
 * and FromJson are a matching pair: a change to the fields or their form must be made in both.
 * Load and Save put them on disk, with Load checking size, readability, JSON syntax and then
 * structure, in that order.
 */
#include "tools/pack/lib/PackCache.h"

#include <sys/stat.h>

#include <fstream>

#include "tools/pack/lib/SourceFile.h"

namespace fs = std::filesystem;

namespace tw::pack {

namespace {

// FromJson refuses a record with any other number, so raising this when the layout changes makes
// older records drop out.
constexpr int kFormat = 1;

bool Hidden(const fs::path& p) {
    std::string s = p.filename().string();
    return !s.empty() && s[0] == '.';
}

Json NameJson(const BundleName& n) { return Json::array({static_cast<int>(n.type), n.name}); }

// Reads back the [kind number, name] pair of NameJson. The number is checked against the first and
// last kind before the cast, so a record can't yield a kind outside that range. out is changed
// only on success.
bool NameFrom(const Json& j, BundleName& out) {
    if (!j.is_array() || j.size() != 2 || !j[0].is_number_integer() || !j[1].is_string()) return false;
    int type = j[0].get<int>();
    if (type < static_cast<int>(BundleType::Shader) || type > static_cast<int>(BundleType::Scene)) return false;
    out.type = static_cast<BundleType>(type);
    out.name = j[1].get<std::string>();
    return true;
}

}  // namespace

std::optional<SourceStamps> StampSourceTree(const fs::path& source) {
    SourceStamps stamps;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(source, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        // Without this, a change to a hidden file, which the packer doesn't copy, would make the
        // tree look different.
        if (Hidden(it->path())) {
            it.disable_recursion_pending();
            continue;
        }
        struct stat st {};
        // stat follows links, so a link to a file gets the size and time of its target. Links to
        // nothing and folders are passed over.
        if (::stat(it->path().c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        // Tested before adding: exactly kMaxStampedFiles files still succeed, and one more gives
        // nothing instead of a partial map that could be mistaken for the whole tree.
        if (stamps.size() == kMaxStampedFiles) return std::nullopt;
        SourceStamp s;
        s.size = static_cast<uint64_t>(st.st_size);
        // Seconds and nanoseconds become one number: 5 s and 20 ns give 5000000020.
        s.modifiedNs = static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
        stamps.emplace(it->path().lexically_relative(source).generic_string(), s);
    }
    if (ec) return std::nullopt;
    return stamps;
}

Json PackCache::ToJson() const {
    Json sourcesJson = Json::object();
    for (auto& [path, s] : sources) sourcesJson[path] = Json::array({s.size, s.modifiedNs});
    Json bundlesJson = Json::array();
    for (const PackedBundle& b : bundles) {
        // Created as an array explicitly, so a bundle without dependences is written as [] and not
        // as null, which FromJson would refuse.
        Json deps = Json::array();
        for (auto& d : b.dependences) deps.push_back(NameJson(d));
        bundlesJson.push_back({{"name", NameJson(b.name)},
                               {"dependences", deps},
                               {"objects", b.objects},
                               {"hash", b.hash},
                               {"size", b.size},
                               {"file", b.file},
                               {"inputDigest", b.inputDigest}});
    }
    return {{"format", kFormat}, {"sources", sourcesJson}, {"bundles", bundlesJson}};
}

std::optional<PackCache> PackCache::FromJson(const Json& j, std::string& error) {
    // Sets the error and gives back the empty result, so each check can end with a single return.
    auto fail = [&](const std::string& path, const std::string& expected) -> std::optional<PackCache> {
        error = path + ": expected " + expected;
        return std::nullopt;
    };
    if (!j.is_object()) return fail("/", "an object");
    // contains has to come first here and below: reading a missing key of a const Json object
    // through [] is undefined.
    if (!j.contains("format") || j["format"] != kFormat) return fail("/format", std::to_string(kFormat));
    PackCache cache;
    const Json* sources = j.contains("sources") ? &j["sources"] : nullptr;
    if (!sources || !sources->is_object()) return fail("/sources", "an object");
    for (auto& [path, s] : sources->items()) {
        // The size has to be a non-negative integer, while the time may be negative, as for a file
        // dated before 1970.
        if (!s.is_array() || s.size() != 2 || !s[0].is_number_unsigned() || !s[1].is_number_integer())
            return fail("/sources/" + path, "[size, time of change]");
        cache.sources[path] = SourceStamp{s[0].get<uint64_t>(), s[1].get<int64_t>()};
    }
    const Json* bundles = j.contains("bundles") ? &j["bundles"] : nullptr;
    if (!bundles || !bundles->is_array()) return fail("/bundles", "an array");
    for (size_t i = 0; i < bundles->size(); ++i) {
        const Json& b = (*bundles)[i];
        std::string at = "/bundles/" + std::to_string(i);
        PackedBundle p;
        if (!b.is_object() || !b.contains("name") || !NameFrom(b["name"], p.name))
            return fail(at + "/name", "[kind number, name]");
        // Copies one text field, and returns false when it is missing or not a string.
        auto text = [&](const char* key, std::string& out) {
            if (!b.contains(key) || !b[key].is_string()) return false;
            out = b[key].get<std::string>();
            return true;
        };
        if (!text("hash", p.hash) || !text("file", p.file) || !text("inputDigest", p.inputDigest))
            return fail(at, "hash, file and inputDigest texts");
        // The file name comes back into paths below OUT: only the packer's own names.
        if (p.file != p.hash + kBundleExtension || p.hash.find_first_not_of("0123456789abcdef") != std::string::npos)
            return fail(at + "/file", "<md5>" + std::string(kBundleExtension));
        if (!b.contains("size") || !b["size"].is_number_unsigned()) return fail(at + "/size", "a byte count");
        p.size = b["size"].get<uint64_t>();
        if (!b.contains("dependences") || !b["dependences"].is_array()) return fail(at + "/dependences", "an array");
        for (auto& d : b["dependences"]) {
            BundleName n;
            if (!NameFrom(d, n)) return fail(at + "/dependences", "[kind number, name] entries");
            p.dependences.push_back(n);
        }
        if (!b.contains("objects") || !b["objects"].is_array()) return fail(at + "/objects", "an array");
        for (auto& o : b["objects"]) {
            if (!o.is_string()) return fail(at + "/objects", "names");
            p.objects.push_back(o.get<std::string>());
        }
        // One bad bundle fails the whole record, so the result holds either all of them or
        // nothing.
        cache.bundles.push_back(std::move(p));
    }
    return cache;
}

std::optional<PackCache> PackCache::Load(const fs::path& file, std::string& error) {
    std::string text, reason;
    std::error_code ec;
    // When the size can't be had, file_size returns the largest possible number and sets ec. The
    // second test keeps that from being reported as too large, and ReadSourceFile then gives the
    // real reason.
    if (fs::file_size(file, ec) > kMaxCacheFileBytes && !ec) {
        error = file.generic_string() + ": larger than " + std::to_string(kMaxCacheFileBytes) + " bytes";
        return std::nullopt;
    }
    if (!ReadSourceFile(file, text, reason)) {
        error = file.generic_string() + ": " + reason;
        return std::nullopt;
    }
    Json j;
    try {
        j = Json::parse(text);
    } catch (const Json::parse_error& e) {
        error = file.generic_string() + ": invalid JSON at byte " + std::to_string(e.byte);
        return std::nullopt;
    }
    auto cache = FromJson(j, error);
    if (!cache) error = file.generic_string() + ": " + error;
    return cache;
}

// Writes a neighbouring ".new" file and renames it over the record, so a write that breaks off
// leaves the former record whole. Being in the same folder keeps the rename within one file
// system.
bool PackCache::Save(const fs::path& file, std::string& error) const {
    fs::path temp = file;
    temp += ".new";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << ToJson().dump();
        out.close();
        if (!out) {
            error = temp.generic_string() + ": can't be written";
            return false;
        }
    }
    std::error_code ec;
    fs::rename(temp, file, ec);
    if (ec) {
        error = file.generic_string() + ": can't be written: " + ec.message();
        return false;
    }
    return true;
}

}  // namespace tw::pack
