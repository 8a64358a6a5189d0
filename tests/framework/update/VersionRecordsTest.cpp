/*
 * Reads the version and manifest records from JSON text, checks their fields, and compares what
 * they write back byte for byte. The two sample texts are therefore spelled exactly as the writers
 * spell them. Other tests feed faulty text and expect no record, plus one logged line that names
 * the reason and the place; they start their error capture before the read. The rest check
 * in-memory rules: version arithmetic, copying and name equality.
 */
#include <gtest/gtest.h>

#include "framework/update/AppSolidData.h"
#include "framework/update/records/AssetManifest.h"
#include "framework/update/records/AssetURL.h"
#include "framework/update/VersionInfo.h"
#include "tests/framework/update/Support.h"

using namespace M_Core;

namespace {

// Key order and the absence of spaces matter here, because the round trip compares bytes. The
// second parameter has an empty Value, which must still be written.
const std::string kAppText =
    R"({"Name":"Tidewell","Platform":"Android","Channel":"official","Tag":"release",)"
    R"("Params":[{"Key":4,"Value":"https://cdn.example.com/"},{"Key":1,"Value":""}],)"
    R"("LiquidData":{"Version":"1.2.3","Params":[{"Key":6,"Value":"https://list.example.com/"}]}})";

// The size of 5000000000 does not fit 32 bits, and the Chinese characters in the name must come
// back as raw UTF-8, not as escape sequences.
const std::string kManifestText =
    R"({"infoList":[{"assetName":{"type":1,"name":"lua64"},"dependences":[],"hash":"9f86d081884c7d65","size":20480},)"
    R"({"assetName":{"type":4,"name":"ui_登录"},"dependences":[{"type":2,"name":"Atlas_Common"},)"
    R"({"type":0,"name":"shader"}],"hash":"ab12cd","size":5000000000}]})";

TEST(VersionData, TextAndCode) {
    EXPECT_EQ(VersionData(1, 1, 0).GetVersion(), "1.1.0");
    EXPECT_EQ(VersionData(10, 0, 99).GetVersion(), "10.0.99");
    // The code is major * 10000 + minor * 100 + patch, so 1.2.3 gives 10000 + 200 + 3 = 10203. A
    // minor of 100 carries into the major's digits: 1.100.0 and 2.0.0 both give 20000.
    struct Case {
        int major, minor, patch, code;
    } cases[] = {{1, 2, 3, 10203}, {1, 100, 0, 20000}, {2, 0, 0, 20000}, {0, 0, 0, 0}, {1, 1, 0, 10100}};
    for (auto& c : cases) {
        EXPECT_EQ(VersionData(c.major, c.minor, c.patch).GetCode(), c.code);
        EXPECT_EQ(AssetURL::GetVersionCode(c.major, c.minor, c.patch), c.code);
    }
    // Parts far beyond the range wrap around instead of overflowing.
    EXPECT_EQ(VersionData(300000, 0, 0).GetCode(), static_cast<int32_t>(3000000000u));
}

TEST(AppLiquidData, TextFollowsThePartsOnlyAfterASetter) {
    // A new record has empty text although its parts start at 1.1.0; the two meet when a setter
    // rebuilds the text from all three parts.
    AppLiquidData data;
    EXPECT_EQ(data.Version, "");
    EXPECT_EQ(data.VersionData().GetVersion(), "1.1.0");
    data.SetPatch(5);
    EXPECT_EQ(data.Version, "1.1.5");
    data.SetMajor(2);
    data.SetMinor(7);
    EXPECT_EQ(data.Version, "2.7.5");
    data.SetVersionData(VersionData(3, 0, 1));
    EXPECT_EQ(data.Version, "3.0.1");
    // The property is the record's own version, not a copy.
    data.VersionData().Patch = 9;
    EXPECT_EQ(data.VersionData().Patch, 9);
}

TEST(AppSolidData, ReadWriteIsByteIdentical) {
    twtest::ErrorCapture errors;
    auto data = AppSolidData::Read(kAppText);
    ASSERT_TRUE(data);
    EXPECT_EQ(data->Name, "Tidewell");
    ASSERT_EQ(data->Params.size(), 2u);
    // Key 4 in the text is CdnURL and key 6 is ServerListURL, so renumbering the enum would change
    // the meaning of stored text.
    EXPECT_EQ(data->Params[0].Key, VersionParamEnum::CdnURL);
    EXPECT_EQ(data->LiquidData.Params[0].Key, VersionParamEnum::ServerListURL);
    EXPECT_EQ(data->LiquidData.Version, "1.2.3");
    // The in-memory parts are never derived from the text.
    EXPECT_EQ(data->LiquidData.VersionData().GetVersion(), "1.1.0");
    EXPECT_EQ(AppSolidData::Write(*data), kAppText);
    EXPECT_TRUE(errors.lines.empty());
}

TEST(AppSolidData, FreshRecordsWriteEveryKeyInOrder) {
    EXPECT_EQ(
        AppSolidData::Write(AppSolidData()),
        R"({"Name":"","Platform":"","Channel":"","Tag":"","Params":[],"LiquidData":{"Version":"","Params":[]}})");
    AppLiquidData liquid;
    liquid.SetMinor(4);
    liquid.Params.push_back({VersionParamEnum::DownloadURL, "d"});
    EXPECT_EQ(AppLiquidData::Write(liquid), R"({"Version":"1.4.0","Params":[{"Key":5,"Value":"d"}]})");
    auto back = AppLiquidData::Read(AppLiquidData::Write(liquid));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Version, "1.4.0");
    EXPECT_EQ(back->Params[0].Value, "d");
}

TEST(AppSolidData, CopySharesNothing) {
    auto source = AppSolidData::Read(kAppText);
    ASSERT_TRUE(source);
    AppSolidData copy = source->Copy();
    EXPECT_EQ(copy.Name, source->Name);
    ASSERT_EQ(copy.Params.size(), 2u);
    EXPECT_EQ(copy.Params[0].Value, source->Params[0].Value);
    // The copy's text follows its parts (1.1.0), not the source's "1.2.3".
    EXPECT_EQ(copy.LiquidData.Version, "1.1.0");
    // The changes reach a list element, a nested list element and the nested version, the places
    // where a shallow copy would still be joined to the source.
    copy.Params[0].Value = "changed";
    copy.LiquidData.Params[0].Value = "changed";
    copy.LiquidData.SetMajor(8);
    EXPECT_EQ(source->Params[0].Value, "https://cdn.example.com/");
    EXPECT_EQ(source->LiquidData.Params[0].Value, "https://list.example.com/");
    EXPECT_EQ(source->LiquidData.VersionData().Major, 1);
    VersionParamPair pair{VersionParamEnum::CdnURL, "x"};
    VersionParamPair other = pair.Copy();
    other.Value = "y";
    EXPECT_EQ(pair.Value, "x");
}

TEST(RecordReading, MissingKeysTakeDefaultsAndUnknownKeysAreIgnored) {
    twtest::ErrorCapture errors;
    auto empty = AppSolidData::Read("{}");
    ASSERT_TRUE(empty);
    EXPECT_EQ(AppSolidData::Write(*empty), AppSolidData::Write(AppSolidData()));
    // The one parameter lacks a Key and gets AndroidKeystorePath, while the unknown Extra is
    // skipped with its nested contents.
    auto some = AppSolidData::Read(
        R"({"Tag":"t","Extra":{"a":[1,2,null]},"Params":[{"Value":"v"}],"LiquidData":{}})");
    ASSERT_TRUE(some);
    EXPECT_EQ(some->Tag, "t");
    ASSERT_EQ(some->Params.size(), 1u);
    EXPECT_EQ(some->Params[0].Key, VersionParamEnum::AndroidKeystorePath);
    EXPECT_EQ(some->Params[0].Value, "v");
    // A value nested far deeper than any record, under an unknown key, is no trouble.
    std::string deep = R"({"Name":"n","Extra":)" + std::string(100000, '[') + std::string(100000, ']') + "}";
    // A reader that called itself once per bracket could run out of stack on these 100000 levels.
    auto deepRead = AppSolidData::Read(deep);
    ASSERT_TRUE(deepRead);
    EXPECT_EQ(deepRead->Name, "n");
    EXPECT_TRUE(errors.lines.empty());
}

// One faulty input and two fragments that the logged line must contain. For text that is not JSON
// the position is a line, mostly with a column; for a value of the wrong kind it is the path to
// it, such as /Params/1, or "the root".
struct FaultCase {
    std::string text, reason, position;
};

TEST(RecordReading, FaultsGiveNoRecordAndOneErrorNamingReasonAndPosition) {
    // Columns count from 1: the unfinished Name text has 8 characters, so the fault is at column
    // 9, and "not json" fails at its second letter, where null would need a u. The key 4294967296
    // is 2^32, one more than 32 bits can hold.
    const FaultCase cases[] = {
        {R"({"Name":)", "not valid JSON", "line 1, column 9"},
        {"not json", "not valid JSON", "line 1, column 2"},
        {"", "not valid JSON", "line 1, column 1"},
        {"{\"Name\":\"\xFF\"}", "not valid JSON", "line 1"},
        {"[]", "expected an object, found array", "the root"},
        {R"({"Name":5})", "expected a string, found number", "/Name"},
        {R"({"Params":{}})", "expected an array, found object", "/Params"},
        {R"({"Params":[{"Key":4},1]})", "expected an object, found number", "/Params/1"},
        {R"({"Params":[{"Key":"4"}]})", "expected an integer, found string", "/Params/0/Key"},
        {R"({"Params":[{"Key":1.5}]})", "expected an integer, found number", "/Params/0/Key"},
        {R"({"Params":[{"Key":4294967296}]})", "out of range", "/Params/0/Key"},
        {R"({"LiquidData":{"Version":null}})", "expected a string, found null", "/LiquidData/Version"},
        {R"({"LiquidData":[]})", "expected an object, found array", "/LiquidData"},
    };
    for (auto& c : cases) {
        twtest::ErrorCapture errors;
        EXPECT_FALSE(AppSolidData::Read(c.text)) << c.text;
        ASSERT_EQ(errors.lines.size(), 1u) << c.text;
        EXPECT_NE(errors.lines[0].find("AppSolidData.Read"), std::string::npos) << errors.lines[0];
        EXPECT_NE(errors.lines[0].find(c.reason), std::string::npos) << errors.lines[0];
        EXPECT_NE(errors.lines[0].find(c.position), std::string::npos) << errors.lines[0];
    }
    // Read on its own, the nested record reports paths from its own root, so there is no
    // /LiquidData in front.
    twtest::ErrorCapture errors;
    EXPECT_FALSE(AppLiquidData::Read(R"({"Params":[{"Value":7}]})"));
    ASSERT_EQ(errors.lines.size(), 1u);
    EXPECT_NE(errors.lines[0].find("/Params/0/Value"), std::string::npos) << errors.lines[0];
}

TEST(AssetManifest, ReadWriteIsByteIdentical) {
    auto manifest = AssetManifest::Read(kManifestText);
    ASSERT_TRUE(manifest);
    ASSERT_EQ(manifest->infoList.size(), 2u);
    const AssetInfo& ui = manifest->infoList[1];
    EXPECT_EQ(ui.assetName, AssetName(AssetType::UIPrefab, "ui_登录"));
    ASSERT_EQ(ui.dependences.size(), 2u);
    EXPECT_EQ(ui.dependences[0], AssetName(AssetType::UISprite, "Atlas_Common"));
    EXPECT_EQ(ui.size, 5000000000);
    EXPECT_FALSE(ui.isPatch);
    EXPECT_EQ(AssetManifest::Write(*manifest), kManifestText);
}

TEST(AssetManifest, InMemoryFieldsAreNeverWritten) {
    AssetManifest manifest;
    AssetInfo info;
    info.assetName = {AssetType::Audio, "music_01"};
    info.hash = "h";
    info.size = 1;
    // isPatch and loadPath get values that would show in the text if the writer included them.
    info.isPatch = true;
    info.loadPath = "/somewhere/h.kelpo3d";
    manifest.infoList.push_back(info);
    // The overload that takes a pointer returns a result that can be empty, hence the check before
    // it is dereferenced.
    auto text = AssetManifest::Write(&manifest);
    ASSERT_TRUE(text);
    EXPECT_EQ(
        *text,
        R"({"infoList":[{"assetName":{"type":5,"name":"music_01"},"dependences":[],"hash":"h","size":1}]})");
}

TEST(AssetManifest, NullAndEmptyGiveNothing) {
    // Empty or null input gives no manifest and logs nothing, unlike AppSolidData::Read, which
    // reports an empty text as invalid JSON.
    twtest::ErrorCapture errors;
    EXPECT_FALSE(AssetManifest::Read(""));
    EXPECT_FALSE(AssetManifest::Read(nullptr));
    EXPECT_FALSE(AssetManifest::Write(nullptr));
    EXPECT_TRUE(errors.lines.empty());
    auto empty = AssetManifest::Read("{}");
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->infoList.empty());
    EXPECT_EQ(AssetManifest::Write(*empty), R"({"infoList":[]})");
}

TEST(AssetManifest, FaultsNameTheirPath) {
    // In the second case the empty first entry is accepted with defaults, so the path points to
    // index 1. The size 9223372036854775808 is 2^63, one above the largest signed 64-bit value.
    const FaultCase cases[] = {
        {R"({"infoList":[{"size":"big"}]})", "expected an integer, found string", "/infoList/0/size"},
        {R"({"infoList":[{},{"dependences":[{"type":"x"}]}]})", "expected an integer",
         "/infoList/1/dependences/0/type"},
        {R"({"infoList":[{"assetName":{"name":3}}]})", "expected a string", "/infoList/0/assetName/name"},
        {R"({"infoList":[{"size":9223372036854775808}]})", "out of range", "/infoList/0/size"},
        {R"({"infoList":)", "not valid JSON", "line 1"},
    };
    for (auto& c : cases) {
        twtest::ErrorCapture errors;
        EXPECT_FALSE(AssetManifest::Read(c.text)) << c.text;
        ASSERT_EQ(errors.lines.size(), 1u) << c.text;
        EXPECT_NE(errors.lines[0].find(c.reason), std::string::npos) << errors.lines[0];
        EXPECT_NE(errors.lines[0].find(c.position), std::string::npos) << errors.lines[0];
    }
}

TEST(RecordWriting, TextThatIsNotUtf8IsWrittenWithReplacements) {
    AppSolidData data;
    // The byte FF cannot occur in valid UTF-8.
    data.Name = "bad\xFFname";
    std::string text = AppSolidData::Write(data);
    // EF BF BD is the UTF-8 form of U+FFFD, the replacement character.
    EXPECT_NE(text.find("bad\xEF\xBF\xBDname"), std::string::npos) << text;
    EXPECT_TRUE(AppSolidData::Read(text));
}

TEST(AssetName, EqualityIsByTypeAndExactName) {
    AssetNameComparer cmp;
    AssetName a(AssetType::UIPrefab, "login");
    EXPECT_TRUE(cmp(a, AssetName(AssetType::UIPrefab, "login")));
    EXPECT_FALSE(cmp(a, AssetName(AssetType::UIPrefab, "Login")));
    EXPECT_FALSE(cmp(a, AssetName(AssetType::UITexture, "login")));
    // With one argument the comparer gives a hash. Equal names must hash alike, or a hashed
    // container would miss them; different names may still share a hash.
    EXPECT_EQ(cmp(a), cmp(AssetName(AssetType::UIPrefab, "login")));
    VersionInfo info("1.2.3", "http://s/");
    EXPECT_EQ(info.Version, "1.2.3");
}

}  // namespace
