#pragma once
// bundle.json, the index at the root of every bundle file:
//   {"format": 1, "name": "login",
//    "objects": [{"name": "Login", "kind": "template", "path": "Login.prefab"},
//                {"name": "btn_ok", "kind": "sprite", "path": "btn_ok.png",
//                 "data": {"rect": [0, 0, 64, 32], "pivot": [0.5, 0.5]}}]}
// "name" is the bundle's own name (asset references naming it resolve inside the bundle);
// each object has a name, a kind (AssetKindName), the path of its bytes inside the archive
// and optional kind data. Names are unique per kind.
#include <string>
#include <vector>

#include "engine/assets/AssetKind.h"
#include "engine/core/FieldCodec.h"

namespace tw {

struct BundleEntry {
    std::string name;
    AssetKind kind = AssetKind::Text;
    std::string path;
    Json data;  // null when absent
};

struct BundleIndex {
    static constexpr int kFormat = 1;
    static constexpr const char* kFileName = "bundle.json";

    std::string name;
    std::vector<BundleEntry> entries;

    // False with the reason (JSON path included) in error for malformed or unknown content.
    static bool Parse(const std::string& text, BundleIndex& out, std::string& error);
    // The bundle.json text; the same index always gives the same bytes.
    std::string ToJson() const;
};

}  // namespace tw
