/*
 * Judges the declared sizes alone, with the fixed cap first and the ratio only for entries past
 * the floor.
 */
#include "engine/platform/ArchiveLimits.h"

namespace tw {

std::string CheckArchiveEntrySize(const std::string& name, uint64_t size, uint64_t compressed) {
    if (size > kMaxArchiveEntryBytes)
        return "'" + name + "' claims " + std::to_string(size) + " bytes, over the limit of " +
               std::to_string(kMaxArchiveEntryBytes) + " bytes for one entry";
    // Dividing avoids the overflow a multiplication could cause: 5 MiB / 256 is 20480, so 20000
    // compressed bytes are refused.
    if (size > kInflateRatioFloorBytes && size / kMaxInflateRatio > compressed)
        return "'" + name + "' claims to inflate " + std::to_string(compressed) + " bytes to " +
               std::to_string(size) + ", over the limit of " + std::to_string(kMaxInflateRatio) +
               " times its compressed size";
    return {};
}

}  // namespace tw
