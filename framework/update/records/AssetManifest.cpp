/*
 * Reads and writes the manifest as JSON, field by field under fixed key names. An entry's own name
 * and the names of its dependences go through the same two helpers and so share one form. A record
 * just read has isPatch false and loadPath empty, since neither is part of the JSON.
 */
#include "framework/update/records/AssetManifest.h"

#include "framework/update/records/RecordJson.h"

namespace M_Core {

namespace {

void ReadName(const RecordJson::Fields& fields, AssetName& name) {
    fields.Enum("type", name.type);
    fields.String("name", name.name);
}

RecordJson::OrderedJson WriteName(const AssetName& name) {
    RecordJson::OrderedJson out;
    // The kind is written as its number: the Lua bundle "lua64" becomes {"type": 1, "name":
    // "lua64"}. Renumbering AssetType would therefore break existing manifests.
    out["type"] = static_cast<int32_t>(name.type);
    out["name"] = name.name;
    return out;
}

}  // namespace

std::optional<AssetManifest> AssetManifest::Read(const std::string& mContent) {
    // Returning before the reader runs is what keeps empty text out of the error log.
    if (mContent.empty()) return std::nullopt;
    return RecordJson::Read<AssetManifest>(
        "AssetManifest.Read", mContent, [](AssetManifest& manifest, const RecordJson::Fields& fields) {
            fields.Objects("infoList", [&](const RecordJson::Fields& entry) {
                AssetInfo info;
                // An entry without this object is still added, with the default name: kind Shader
                // and empty text.
                if (auto name = entry.Object("assetName")) ReadName(*name, info.assetName);
                entry.Objects("dependences", [&](const RecordJson::Fields& dep) {
                    AssetName name;
                    ReadName(dep, name);
                    info.dependences.push_back(std::move(name));
                });
                entry.String("hash", info.hash);
                entry.Int64("size", info.size);
                manifest.infoList.push_back(std::move(info));
            });
        });
}

std::optional<AssetManifest> AssetManifest::Read(const std::string* mContent) {
    if (!mContent) return std::nullopt;
    return Read(*mContent);
}

std::string AssetManifest::Write(const AssetManifest& manifest) {
    // Created as an array so that a manifest without entries is written as [] and not as null; the
    // same holds for deps below.
    auto list = RecordJson::OrderedJson::array();
    for (auto& info : manifest.infoList) {
        RecordJson::OrderedJson entry;
        entry["assetName"] = WriteName(info.assetName);
        auto deps = RecordJson::OrderedJson::array();
        for (auto& dep : info.dependences) deps.push_back(WriteName(dep));
        entry["dependences"] = std::move(deps);
        entry["hash"] = info.hash;
        entry["size"] = info.size;
        list.push_back(std::move(entry));
    }
    RecordJson::OrderedJson out;
    out["infoList"] = std::move(list);
    return RecordJson::Dump(out);
}

std::optional<std::string> AssetManifest::Write(const AssetManifest* manifest) {
    if (!manifest) return std::nullopt;
    return Write(*manifest);
}

}  // namespace M_Core
