#pragma once
// The JSON form of the version records' parts, shared by AppLiquidData and AppSolidData.
#include <vector>

#include "framework/update/AppLiquidData.h"
#include "framework/update/RecordJson.h"

namespace VersionRecordsJson {

RecordJson::OrderedJson WriteParams(const std::vector<VersionParamPair>& mParams);
void ReadParams(const RecordJson::Fields& mFields, std::vector<VersionParamPair>& mParams);

RecordJson::OrderedJson WriteLiquid(const AppLiquidData& mData);
void ReadLiquid(const RecordJson::Fields& mFields, AppLiquidData& mData);

}  // namespace VersionRecordsJson
