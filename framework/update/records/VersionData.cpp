/*
 * Writes a version as text and folds its parts into one number.
 */
#include "framework/update/records/VersionData.h"

namespace M_Core {

std::string VersionData::GetVersion() const {
    return std::to_string(Major) + "." + std::to_string(Minor) + "." + std::to_string(Patch);
}

int32_t VersionData::GetCode() const {
    return Code(Major, Minor, Patch);
}

int32_t VersionData::Code(int32_t major, int32_t minor, int32_t patch) {
    // Summed in 64 bits, then cut to 32: 1.2.3 gives 10203.
    int64_t code = int64_t{major} * 10000 + int64_t{minor} * 100 + patch;
    return static_cast<int32_t>(static_cast<uint32_t>(code));
}

}  // namespace M_Core
