#pragma once
// _GPath: the platform's name and the engine's folders as the scripts see them.
#include <string>

class _GPath {
public:
    // "Windows" in the editor; otherwise "MacOS", "iOS", "Android" or "Windows" by platform.
    static std::string GetPlatformName();
    // WEB_URL followed by FILE_VERSION_WEB.
    static std::string GetWebVersionUrl();
    // The application data folder, unchanged.
    static std::string GetDataPath();
    // The built-in asset folder as a location the engine can read (ends in "/").
    static std::string GetStreamingAssetsPath();

    static std::string BundleResourcePath();
    // A base folder followed by "/", BundleResourcePath() and "/".
    static std::string DataPath();
};
