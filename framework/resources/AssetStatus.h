#pragma once
// AssetStatus: the loading state of one bundle record.
#include <cstdint>

namespace M_Core {

enum class AssetStatus : int32_t {
    Unload = 0,
    Waiting = 1,
    Loading = 2,
    Loaded = 3,
};

}  // namespace M_Core
