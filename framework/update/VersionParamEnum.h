#pragma once
// VersionParamEnum: keys of the build parameters.
#include <cstdint>

namespace M_Core {

enum class VersionParamEnum : int32_t {
    AndroidKeystorePath = 0,
    AndroidKeystorePass = 1,
    AndroidKeyaliasName = 2,
    AndroidKeyaliasPass = 3,
    CdnURL = 4,
    DownloadURL = 5,
    ServerListURL = 6,
    AccountCacheURL = 7,
};

}  // namespace M_Core
