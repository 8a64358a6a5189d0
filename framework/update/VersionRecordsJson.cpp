/*
 * Converts the shared record parts to and from JSON, each writer matched by a reader with the same
 * key names. The liquid functions build on the params functions, so a key changed on one side must
 * change on the other.
 */
#include "framework/update/VersionRecordsJson.h"

using namespace M_Core;

namespace VersionRecordsJson {

RecordJson::OrderedJson WriteParams(const std::vector<VersionParamPair>& mParams) {
    // Starting from an array makes an empty list come out as [] and not as null.
    auto array = RecordJson::OrderedJson::array();
    for (auto& pair : mParams) {
        RecordJson::OrderedJson item;
        // Stored as a number, CdnURL as 4 for example, so renumbering the enum changes what
        // existing files mean.
        item["Key"] = static_cast<int32_t>(pair.Key);
        item["Value"] = pair.Value;
        array.push_back(std::move(item));
    }
    return array;
}

void ReadParams(const RecordJson::Fields& mFields, std::vector<VersionParamPair>& mParams) {
    mFields.Objects("Params", [&](const RecordJson::Fields& item) {
        VersionParamPair pair;
        item.Enum("Key", pair.Key);
        item.String("Value", pair.Value);
        // Appends to what mParams already holds; the list is not cleared first.
        mParams.push_back(std::move(pair));
    });
}

RecordJson::OrderedJson WriteLiquid(const AppLiquidData& mData) {
    RecordJson::OrderedJson out;
    out["Version"] = mData.Version;
    out["Params"] = WriteParams(mData.Params);
    return out;
}

void ReadLiquid(const RecordJson::Fields& mFields, AppLiquidData& mData) {
    mFields.String("Version", mData.Version);
    ReadParams(mFields, mData.Params);
}

}  // namespace VersionRecordsJson
