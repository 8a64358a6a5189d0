/*
 * Holds public fields without checking them, and leaves the text form to two static methods.
 */
#pragma once
// AppSolidData: the fixed application data, the content of "app.txt".
#include <optional>
#include <string>
#include <vector>

#include "framework/update/AppLiquidData.h"
#include "framework/update/VersionParamPair.h"

namespace M_Core {

class AppSolidData {
public:
    std::string Name;
    std::string Platform;
    std::string Channel;
    std::string Tag;
    std::vector<VersionParamPair> Params;
    AppLiquidData LiquidData;

    AppSolidData Copy() const;

    // The result is optional, so callers must test it before using the record.
    static std::optional<AppSolidData> Read(const std::string& mContent);
    static std::string Write(const AppSolidData& mData);
};

}  // namespace M_Core
