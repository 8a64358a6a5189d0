#pragma once
// The JSON form of the version records' parts, shared by AppLiquidData and AppSolidData.
#include <vector>

#include "framework/update/AppLiquidData.h"
#include "framework/update/records/RecordJson.h"

namespace VersionRecordsJson {

RecordJson::OrderedJson WriteParams(const std::vector<M_Core::VersionParamPair>& mParams);
void ReadParams(const RecordJson::Fields& mFields, std::vector<M_Core::VersionParamPair>& mParams);

RecordJson::OrderedJson WriteLiquid(const M_Core::AppLiquidData& mData);
void ReadLiquid(const RecordJson::Fields& mFields, M_Core::AppLiquidData& mData);

}  // namespace VersionRecordsJson
