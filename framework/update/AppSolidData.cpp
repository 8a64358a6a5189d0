/*
 * Duplicates the application record and converts it to and from JSON text. Read gives the parser a
 * callback that fills a record field by field, and Write builds the same keys in the reverse
 * direction. The nested parameter list and liquid part go through shared helpers, so their layout
 * is not known here.
 */
#include "framework/update/AppSolidData.h"

#include "framework/update/VersionRecordsJson.h"

namespace M_Core {

AppSolidData AppSolidData::Copy() const {
    AppSolidData copy;
    copy.LiquidData = LiquidData.Copy();
    copy.Name = Name;
    copy.Platform = Platform;
    copy.Channel = Channel;
    copy.Tag = Tag;
    // The copy's list starts empty, so appending keeps the source order and gives each pair its
    // own Copy.
    for (auto& pair : Params) copy.Params.push_back(pair.Copy());
    return copy;
}

std::optional<AppSolidData> AppSolidData::Read(const std::string& mContent) {
    return RecordJson::Read<AppSolidData>("AppSolidData.Read", mContent,
                                          [](AppSolidData& data, const RecordJson::Fields& fields) {
                                              fields.String("Name", data.Name);
                                              fields.String("Platform", data.Platform);
                                              fields.String("Channel", data.Channel);
                                              fields.String("Tag", data.Tag);
                                              VersionRecordsJson::ReadParams(fields, data.Params);
                                              // Without this object the liquid part keeps its
                                              // default state.
                                              if (auto liquid = fields.Object("LiquidData"))
                                                  VersionRecordsJson::ReadLiquid(*liquid, data.LiquidData);
                                          });
}

std::string AppSolidData::Write(const AppSolidData& mData) {
    RecordJson::OrderedJson out;
    // The key spellings must match those in Read; renaming one side alone makes the field
    // unreadable.
    out["Name"] = mData.Name;
    out["Platform"] = mData.Platform;
    out["Channel"] = mData.Channel;
    out["Tag"] = mData.Tag;
    out["Params"] = VersionRecordsJson::WriteParams(mData.Params);
    out["LiquidData"] = VersionRecordsJson::WriteLiquid(mData.LiquidData);
    return RecordJson::Dump(out);
}

}  // namespace M_Core
