#pragma once
// AppLiquidData: the changeable part of the application data, its version and parameters.
// The three-part version lives in memory only; the written "Version" text follows it once a
// setter has run (a fresh record reads "" while its parts are already 1.1.0).
#include <optional>
#include <string>
#include <vector>

#include "framework/update/records/VersionData.h"
#include "framework/update/VersionParamPair.h"

namespace M_Core {

class AppLiquidData {
public:
    std::string Version;
    std::vector<VersionParamPair> Params;

    void SetVersionData(const M_Core::VersionData& mData);
    void SetMajor(int32_t major);
    void SetMinor(int32_t minor);
    void SetPatch(int32_t mPatch);
    // The in-memory version itself, not a copy.
    M_Core::VersionData& VersionData() { return _versionData; }
    const M_Core::VersionData& VersionData() const { return _versionData; }

    // A new record whose Version text is derived from this record's parts, with a copy of
    // every pair.
    AppLiquidData Copy() const;

    // Reading never derives the parts from the "Version" text: they stay 1.1.0.
    static std::optional<AppLiquidData> Read(const std::string& mContent);
    static std::string Write(const AppLiquidData& mData);

private:
    M_Core::VersionData _versionData{1, 1, 0};
};

}  // namespace M_Core
