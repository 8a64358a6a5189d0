/*
 * Keeps the version text in step with the numeric parts by rebuilding it in each setter, and
 * passes reading and writing to the shared JSON helpers.
 */
#include "framework/update/AppLiquidData.h"

#include "framework/update/VersionRecordsJson.h"

namespace M_Core {

// The parts are stored first because the text is built from them. A change made through the
// VersionData() reference skips this step and leaves the old text until a setter runs.
void AppLiquidData::SetVersionData(const M_Core::VersionData& mData) {
    _versionData = mData;
    Version = _versionData.GetVersion();
}

void AppLiquidData::SetMajor(int32_t major) {
    _versionData.Major = major;
    Version = _versionData.GetVersion();
}

// On a fresh record, 3 gives parts 1.3.0 and a text built from them.
void AppLiquidData::SetMinor(int32_t minor) {
    _versionData.Minor = minor;
    Version = _versionData.GetVersion();
}

void AppLiquidData::SetPatch(int32_t mPatch) {
    _versionData.Patch = mPatch;
    Version = _versionData.GetVersion();
}

AppLiquidData AppLiquidData::Copy() const {
    AppLiquidData copy;
    copy.SetVersionData(_versionData);
    for (auto& pair : Params) copy.Params.push_back(pair.Copy());
    return copy;
}

std::optional<AppLiquidData> AppLiquidData::Read(const std::string& mContent) {
    return RecordJson::Read<AppLiquidData>("AppLiquidData.Read", mContent,
                                           [](AppLiquidData& data, const RecordJson::Fields& fields) {
                                               VersionRecordsJson::ReadLiquid(fields, data);
                                           });
}

std::string AppLiquidData::Write(const AppLiquidData& mData) {
    return RecordJson::Dump(VersionRecordsJson::WriteLiquid(mData));
}

}  // namespace M_Core
