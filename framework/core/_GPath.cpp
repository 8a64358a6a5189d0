/*
 * Derives names and locations from what Application reports about the running platform, and joins
 * the version URL from the _GConst values. Nothing is cached, so each call reflects the current
 * web address and folders. The results are plain strings: no folder is created or checked for
 * existence.
 */
#include "framework/core/_GPath.h"

#include "engine/platform/Application.h"
#include "framework/core/PlatformFolders.h"
#include "framework/core/_GConst.h"

using tw::Application;
using tw::RuntimePlatform;

std::string _GPath::GetPlatformName() {
    // Tested before the platform switch, so an editor running on a Mac also answers "Windows" and
    // not "MacOS".
    if (Application::IsEditor()) return "Windows";
    switch (Application::Platform()) {
        case RuntimePlatform::OSXPlayer:
            return "MacOS";
        case RuntimePlatform::IPhonePlayer:
            return "iOS";
        case RuntimePlatform::Android:
            return "Android";
        default:
            return "Windows";
    }
}

std::string _GPath::GetWebVersionUrl() {
    return _GConst::WEB_URL + _GConst::FILE_VERSION_WEB;
}

std::string _GPath::GetDataPath() {
    return Application::DataPath();
}

std::string _GPath::GetStreamingAssetsPath() {
    switch (Application::Platform()) {
        case RuntimePlatform::IPhonePlayer:
            return Application::DataPath() + "/Raw/";
        case RuntimePlatform::Android:
            // In a jar URL the part before "!" names the archive and the part after it the entry
            // inside, so this is not a path that ordinary file calls can open.
            return "jar:file://" + Application::DataPath() + "!/assets/";
        default:
            return Application::DataPath() + "/StreamingAssets/";
    }
}

std::string _GPath::BundleResourcePath() {
    return "";
}

std::string _GPath::DataPath() {
    std::string base;
    // The order decides the base: mobile platforms first, then the Mac editor, then systems with
    // drive letters, with the persistent folder as the last resort.
    if (Application::IsMobilePlatform()) {
        base = Application::PersistentDataPath();
    } else if (Application::Platform() == RuntimePlatform::OSXEditor) {
        base = PlatformFolders::ParentWithSlash(Application::DataPath());
    } else if (PlatformFolders::HasDriveLetters()) {
        base = "c:/";
    } else {
        // "c:/" is a Windows drive; elsewhere it would be a relative folder named "c:".
        base = Application::PersistentDataPath();
    }
    return base + "/" + BundleResourcePath() + "/";
}
