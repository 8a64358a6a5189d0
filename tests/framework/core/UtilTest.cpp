#include "framework/core/Util.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <stdexcept>

#include "engine/platform/Application.h"
#include "engine/platform/Network.h"
#include "engine/platform/Random.h"
#include "framework/core/_GConst.h"
#include "tests/framework/core/Support.h"

using tw::Application;
using tw::RuntimePlatform;

namespace {

struct Md5Case {
    std::string text, digest;
};
// RFC 1321, appendix A.5.
const Md5Case kRfc1321[] = {
    {"", "d41d8cd98f00b204e9800998ecf8427e"},
    {"a", "0cc175b9c0f1b6a831c399e269772661"},
    {"abc", "900150983cd24fb0d6963f7d28e17f72"},
    {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
    {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
    {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
    {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
     "57edf4a22be3c955ac49da2e2107b67a"},
};

TEST(UtilMd5, Rfc1321SuiteForTextsAndFiles) {
    twtest::TempDir dir;
    int i = 0;
    for (auto& c : kRfc1321) {
        EXPECT_EQ(Util::md5(c.text), c.digest) << "'" << c.text << "'";
        std::string file = "f" + std::to_string(i++);
        dir.Write(file, c.text);
        EXPECT_EQ(Util::md5file(dir / file), c.digest) << "'" << c.text << "'";
    }
}

TEST(UtilMd5, FileFailuresCarryThePrefix) {
    twtest::TempDir dir;
    for (const std::string& path : {dir / "missing.bin", dir.Str(), std::string()}) {
        try {
            Util::md5file(path);
            ADD_FAILURE() << "no error for '" << path << "'";
        } catch (const std::runtime_error& e) {
            EXPECT_TRUE(std::string(e.what()).starts_with("md5file() fail, error:")) << e.what();
            EXPECT_GT(std::string(e.what()).size(), std::string("md5file() fail, error:").size());
        }
    }
}

TEST(UtilMd5, ReadOnlyFileIsDigested) {
    twtest::TempDir dir;
    dir.Write("ro.bin", "abc");
    std::filesystem::permissions(dir / "ro.bin", std::filesystem::perms::owner_read);
    EXPECT_EQ(Util::md5file(dir / "ro.bin"), "900150983cd24fb0d6963f7d28e17f72");
}

TEST(UtilConvert, IntegersRoundHalfToEvenAndParseTexts) {
    struct Case {
        UtilValue in;
        int64_t want;
    } cases[] = {
        {nullptr, 0}, {true, 1}, {false, 0}, {7, 7},       {2.5, 2},  {3.5, 4},   {-2.5, -2},
        {-3.5, -4},   {2.4f, 2}, {"42", 42}, {" 42 ", 42}, {"+7", 7}, {"-8", -8}, {"2147483647", 2147483647},
    };
    for (auto& c : cases) {
        EXPECT_EQ(Util::Int(c.in), c.want);
        EXPECT_EQ(Util::Long(c.in), c.want);
    }
    EXPECT_EQ(Util::Long(int64_t{1} << 40), int64_t{1} << 40);
    EXPECT_EQ(Util::Long("-9223372036854775808"), INT64_MIN);
}

TEST(UtilConvert, BadValuesThrowNamingTheValue) {
    for (const UtilValue& bad : {UtilValue("4.5"), UtilValue("abc"), UtilValue(""), UtilValue("1 2")}) {
        EXPECT_THROW(Util::Int(bad), std::invalid_argument);
        EXPECT_THROW(Util::Long(bad), std::invalid_argument);
    }
    for (const UtilValue& big :
         {UtilValue(3e9), UtilValue("99999999999"), UtilValue(int64_t{1} << 40), UtilValue(std::nan(""))})
        EXPECT_THROW(Util::Int(big), std::out_of_range);
    EXPECT_THROW(Util::Long(1e19), std::out_of_range);
    EXPECT_THROW(Util::Long(uint64_t{1} << 63), std::out_of_range);
    try {
        Util::Int("abc");
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("'abc'"), std::string::npos) << e.what();
    }
}

TEST(UtilConvert, FloatRoundsToTwoDecimalsHalfToEven) {
    struct Case {
        UtilValue in;
        float want;
    } cases[] = {
        {nullptr, 0.f}, {true, 1.f},      {3.14159, 3.14f}, {"3.14159", 3.14f}, {0.125, 0.12f},
        {0.375, 0.38f}, {-0.125, -0.12f}, {1.005, 1.0f},    {7, 7.f},           {" 2.5e1 ", 25.f},
    };
    for (auto& c : cases) EXPECT_FLOAT_EQ(Util::Float(c.in), c.want);
    EXPECT_THROW(Util::Float("x1"), std::invalid_argument);
    EXPECT_TRUE(std::isinf(Util::Float(1e300)));
}

TEST(Util, UidKeepsTextAfterLastUnderscore) {
    struct Case {
        std::string in, want;
    } cases[] = {{"a_b_c", "c"}, {"plain", "plain"}, {"tail_", ""}, {"_x", "x"}, {"", ""}};
    for (auto& c : cases) EXPECT_EQ(Util::Uid(c.in), c.want) << c.in;
}

TEST(Util, GetTimeIsMillisecondsSinceEpoch) {
    using namespace std::chrono;
    int64_t before = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    int64_t t = Util::GetTime();
    int64_t after = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    EXPECT_LE(before, t);
    EXPECT_LE(t, after);
}

TEST(Util, RandomDrawsFromTheSeededEngineSource) {
    tw::Random::Seed(1234);
    int a = Util::Random(0, 1000000);
    float b = Util::Random(0.f, 1.f);
    tw::Random::Seed(1234);
    EXPECT_EQ(tw::Random::Range(0, 1000000), a);
    EXPECT_EQ(tw::Random::Range(0.f, 1.f), b);
}

TEST(Util, FirstToUpperByString) {
    struct Case {
        std::string in, want;
    } cases[] = {{"", ""},
                 {"abc", "Abc"},
                 {"Abc", "Abc"},
                 {"1a", "1a"},
                 {"\xC3\xA9t\xC3\xA9", "\xC3\x89t\xC3\xA9"},
                 {"\xC3", "\xC3"}};
    for (auto& c : cases) EXPECT_EQ(Util::FirstToUpperByString(c.in), c.want) << c.in;
}

TEST(UtilGeometry, Get2DAngleCoversEveryQuadrant) {
    tw::Vector3 origin{1, 1, 5};
    struct Case {
        float dx, dy, want;
    } cases[] = {{1, 0, 0},     {1, 1, 45},   {0, 1, 90},   {-1, 1, 135}, {-1, 0, 180},
                 {-1, -1, 225}, {0, -1, 270}, {1, -1, 315}, {0, 0, 0}};
    for (auto& c : cases) {
        float got = Util::Get2DAngle({origin.x + c.dx, origin.y + c.dy, origin.z + 2}, origin);
        EXPECT_NEAR(got, c.want, 1e-3) << c.dx << "," << c.dy;
        EXPECT_GE(got, 0.f);
        EXPECT_LT(got, 360.f);
    }
    EXPECT_EQ(Util::Get2DAngle(origin, origin), 0.f);
    // A hair below 0 degrees would round up to 360 in float; it stays inside [0, 360).
    float hair = Util::Get2DAngle({3, -1e-9f, 0}, {0, 0, 0});
    EXPECT_GE(hair, 0.f);
    EXPECT_LT(hair, 360.f);
}

TEST(UtilGeometry, VectorBySpaceAndPointSpace) {
    tw::Vector2 v = Util::Get2DVectorBySpace(2, 90);
    EXPECT_NEAR(v.x, 0, 1e-5);
    EXPECT_NEAR(v.y, 2, 1e-5);
    v = Util::Get2DVectorBySpace(3, 180);
    EXPECT_NEAR(v.x, -3, 1e-5);
    EXPECT_FLOAT_EQ(Util::GetPointSpace({1, 2, 3}, {4, 6, 3}), 25.f);
}

// Equal values are told apart by the sign of zero: -0.0 == 0.0, but signbit differs.
TEST(UtilSort, SelectionMovesTheEarliestOfEqualMinimaForward) {
    std::vector<float> a = {1.f, -0.f, 0.f, -2.f, 5.f, -2.f};
    EXPECT_EQ(Util::SortBySelect(&a), &a);
    EXPECT_EQ(a, (std::vector<float>{-2, -2, 0, 0, 1, 5}));
    std::vector<float> zeros = {1.f, -0.f, 0.f};
    Util::SortBySelect(&zeros);
    EXPECT_TRUE(std::signbit(zeros[0]));
    EXPECT_FALSE(std::signbit(zeros[1]));
    std::vector<float> one = {3}, none;
    EXPECT_EQ(*Util::SortBySelect(&one), std::vector<float>{3});
    EXPECT_TRUE(Util::SortBySelect(&none)->empty());
    EXPECT_EQ(Util::SortBySelect(nullptr), nullptr);
}

TEST(UtilSort, InsertionIsStable) {
    std::vector<float> a = {1.f, 0.f, -0.f, -3.f, 2.f};
    EXPECT_EQ(Util::InsertSort(&a), &a);
    EXPECT_EQ(a, (std::vector<float>{-3, 0, 0, 1, 2}));
    EXPECT_FALSE(std::signbit(a[1]));
    EXPECT_TRUE(std::signbit(a[2]));
    EXPECT_EQ(Util::InsertSort(nullptr), nullptr);
}

class UtilPaths : public twtest::AppFixture {
protected:
    void SetUp() override {
        Application::SetDataPath("/pkg/game");
        Application::SetPersistentDataPath("/home/u/.tw");
    }
    void TearDown() override {
        Util::debugMode = false;
        twtest::AppFixture::TearDown();
    }
};

TEST_F(UtilPaths, DataPathPerPlatform) {
    struct Case {
        RuntimePlatform platform;
        bool debug;
        std::string want;
    } cases[] = {
        {RuntimePlatform::Android, false, "/home/u/.tw/tidewell/"},
        {RuntimePlatform::IPhonePlayer, true, "/home/u/.tw/tidewell/"},
        {RuntimePlatform::LinuxPlayer, true, "/pkg/game/StreamingAssets/"},
        {RuntimePlatform::WindowsPlayer, false, "c:/tidewell/"},
        {RuntimePlatform::WindowsEditor, false, "c:/tidewell/"},
        // No drive letters here: the persistent data folder instead of "c:/".
        {RuntimePlatform::LinuxPlayer, false, "/home/u/.tw/tidewell/"},
        {RuntimePlatform::LinuxEditor, false, "/home/u/.tw/tidewell/"},
        {RuntimePlatform::OSXPlayer, false, "/home/u/.tw/tidewell/"},
        {RuntimePlatform::OSXEditor, false, "/pkg/tidewell/"},
    };
    for (auto& c : cases) {
        Application::SetPlatform(c.platform);
        Util::debugMode = c.debug;
        EXPECT_EQ(Util::DataPath(), c.want) << Application::PlatformName(c.platform) << " debug " << c.debug;
    }
}

TEST_F(UtilPaths, RelativePathPerPlatform) {
    Application::SetPlatform(RuntimePlatform::LinuxPlayer);
    EXPECT_EQ(Util::GetRelativePath(), "file:///pkg/game/StreamingAssets/");
    Application::SetPlatform(RuntimePlatform::Android);
    EXPECT_EQ(Util::GetRelativePath(), "file:///home/u/.tw/tidewell/");
    Application::SetPersistentDataPath("data");
    EXPECT_EQ(Util::GetRelativePath(), "file:///data/tidewell/");
    Application::SetPlatform(RuntimePlatform::LinuxEditor);
    EXPECT_EQ(Util::GetRelativePath(),
              "file://" + std::filesystem::current_path().string() + "/Assets/StreamingAssets/");
}

TEST_F(UtilPaths, CheckRuntimeFileInTheEditorOnly) {
    twtest::TempDir dir;
    Application::SetDataPath(dir.Str());
    Application::SetPlatform(RuntimePlatform::LinuxPlayer);
    EXPECT_EQ(Util::CheckRuntimeFile(), 0);
    Application::SetPlatform(RuntimePlatform::WindowsEditor);
    EXPECT_EQ(Util::CheckRuntimeFile(), -1);
    dir.Write("StreamingAssets/other.txt", "x");
    EXPECT_EQ(Util::CheckRuntimeFile(), -1);
    dir.Write("StreamingAssets/files.txt", "x");
    EXPECT_EQ(Util::CheckRuntimeFile(), -2);
    std::filesystem::create_directories(_GConst::frameworkRoot() + "/" + Util::BINDING_SOURCE_DIR);
    EXPECT_EQ(Util::CheckRuntimeFile(), -2);
    dir.Write("Tidewell/" + Util::BINDING_SOURCE_DIR + "/Wrap.cpp", "x");
    EXPECT_EQ(Util::CheckRuntimeFile(), 0);
}

TEST(UtilNetwork, ReachabilityKinds) {
    using R = tw::NetworkReachability;
    struct Case {
        R r;
        bool available, wifi;
    } cases[] = {{R::NotReachable, false, false},
                 {R::ReachableViaCarrierDataNetwork, true, false},
                 {R::ReachableViaLocalAreaNetwork, true, true}};
    for (auto& c : cases) {
        tw::Network::SetReachability(c.r);
        EXPECT_EQ(Util::NetAvailable(), c.available);
        EXPECT_EQ(Util::IsWifi(), c.wifi);
    }
    tw::Network::SetReachability(std::nullopt);
}

}  // namespace
