#pragma once
// Small path facts shared by _GPath and Util.
#include <string>

#include "engine/platform/Application.h"

namespace PlatformFolders {

// Whether the running platform's absolute paths begin with a drive letter ("c:/").
inline bool HasDriveLetters() {
    auto p = tw::Application::Platform();
    return p == tw::RuntimePlatform::WindowsPlayer || p == tw::RuntimePlatform::WindowsEditor;
}

// The path cut after its last "/" (the parent folder, keeping the "/"); empty without "/".
inline std::string ParentWithSlash(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace PlatformFolders
