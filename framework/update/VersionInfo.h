#pragma once
// VersionInfo: a version announcement, the "Major.Minor.Patch" text and the server to ask.
#include <string>

namespace M_Core {

class VersionInfo {
public:
    std::string Version;
    std::string ServerUrl;

    VersionInfo() = default;
    VersionInfo(std::string mVersion, std::string mServerUrl)
        : Version(std::move(mVersion)), ServerUrl(std::move(mServerUrl)) {}
};

}  // namespace M_Core
