#pragma once
// AssetManifest: every asset bundle of a build, the content of "manifest.json".
#include <optional>
#include <string>
#include <vector>

#include "framework/update/records/AssetInfo.h"

namespace M_Core {

class AssetManifest {
public:
    std::vector<AssetInfo> infoList;

    // No record for a null or empty text (silently) and for text that cannot be read (with one
    // error line).
    static std::optional<AssetManifest> Read(const std::string& mContent);
    static std::optional<AssetManifest> Read(const std::string* mContent);
    // Nothing for a null record.
    static std::optional<std::string> Write(const AssetManifest* manifest);
    static std::string Write(const AssetManifest& manifest);
};

}  // namespace M_Core
