/*
 * Turns the text of bundle.json into entries and back. Parse checks each field's presence and type
 * before reading it and stops at the first problem, reporting its JSON path. ToJson writes the
 * form that Parse accepts, leaving out kind data that is absent.
 */
#include "engine/assets/BundleIndex.h"

#include <set>
#include <utility>

#include "engine/core/SceneFile.h"

namespace tw {

namespace {
// Builds messages such as "bundle.json /objects/3/kind: unknown kind 'x'" and returns false, so
// that Parse can fail in one statement.
bool Fail(std::string& error, const std::string& path, const std::string& reason) {
    error = "bundle.json" + (path.empty() ? std::string() : " " + path) + ": " + reason;
    return false;
}
}  // namespace

// out is reset first and filled as entries pass, so after a failure it may hold the entries before
// the bad one.
bool BundleIndex::Parse(const std::string& text, BundleIndex& out, std::string& error) {
    out = BundleIndex{};
    Json j;
    try {
        // Bounded in depth and keys: the entries' "data" is copied and walked later.
        j = ParseContentJson(text, "bundle.json");
    } catch (const ContentError& e) {
        error = e.what();
        return false;
    }
    if (!j.is_object()) return Fail(error, "", "expected an object");
    if (!j.contains("format") || !j["format"].is_number_integer())
        return Fail(error, "/format", "missing format number");
    // Compared as 64 bits: 4294967297 cut to 32 bits would become 1 and pass as a known format.
    if (j["format"].get<int64_t>() != kFormat)
        return Fail(error, "/format", "unsupported format " + j["format"].dump());
    if (j.contains("name")) {
        if (!j["name"].is_string()) return Fail(error, "/name", "expected a string");
        out.name = j["name"].get<std::string>();
    }
    if (!j.contains("objects") || !j["objects"].is_array())
        return Fail(error, "/objects", "expected an array");
    std::set<std::pair<std::string, AssetKind>> seen;
    const Json& list = j["objects"];
    for (size_t i = 0; i < list.size(); ++i) {
        std::string path = "/objects/" + std::to_string(i);
        const Json& o = list[i];
        if (!o.is_object()) return Fail(error, path, "expected an object");
        BundleEntry e;
        // Once this loop has passed, the three fields can be read below without further type
        // checks.
        for (const char* key : {"name", "kind", "path"})
            if (!o.contains(key) || !o[key].is_string() || o[key].get<std::string>().empty())
                return Fail(error, path + "/" + key, "expected a non-empty string");
        e.name = o["name"].get<std::string>();
        auto kind = ParseAssetKind(o["kind"].get<std::string>());
        if (!kind) return Fail(error, path + "/kind", "unknown kind '" + o["kind"].get<std::string>() + "'");
        e.kind = *kind;
        e.path = o["path"].get<std::string>();
        if (o.contains("data")) {
            if (!o["data"].is_object()) return Fail(error, path + "/data", "expected an object");
            e.data = o["data"];
        }
        // The key is name and kind together, so a sprite and a template may share a name but two
        // sprites may not.
        if (!seen.insert({e.name, e.kind}).second)
            return Fail(error, path + "/name",
                        "two " + std::string(AssetKindName(e.kind)) + " objects named '" + e.name + "'");
        out.entries.push_back(std::move(e));
    }
    return true;
}

std::string BundleIndex::ToJson() const {
    Json j;
    j["format"] = kFormat;
    j["name"] = name;
    // Made an array explicitly so that an index without entries writes [], which Parse needs, and
    // not null.
    Json list = Json::array();
    for (auto& e : entries) {
        Json o;
        o["name"] = e.name;
        o["kind"] = AssetKindName(e.kind);
        o["path"] = e.path;
        // A null must be left out, since Parse refuses "data" that is not an object.
        if (!e.data.is_null()) o["data"] = e.data;
        list.push_back(std::move(o));
    }
    j["objects"] = std::move(list);
    return j.dump(1) + "\n";
}

}  // namespace tw
