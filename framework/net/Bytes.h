#pragma once
// The byte array of the network code: packets, frames and buffer contents.
#include <cstdint>
#include <vector>

namespace M_Core {
using Bytes = std::vector<uint8_t>;
}  // namespace M_Core
