#pragma once
// VersionData: a three-part version number and its version code.
#include <cstdint>
#include <string>

namespace M_Core {

class VersionData {
public:
    int32_t Major;
    int32_t Minor;
    int32_t Patch;

    VersionData(int32_t major, int32_t minor, int32_t mPatch) : Major(major), Minor(minor), Patch(mPatch) {}

    // "Major.Minor.Patch" in decimal.
    std::string GetVersion() const;
    // Major * 10000 + Minor * 100 + Patch: a larger code is a newer version, equal codes the
    // same version. It orders correctly while Minor and Patch stay within 0-99.
    int32_t GetCode() const;

    // The code of loose numbers; it wraps around (never overflows) for parts beyond the range.
    static int32_t Code(int32_t major, int32_t minor, int32_t patch);
};

}  // namespace M_Core
