/*
 * Checks the framework's constants and the paths worked out from them and from the application's
 * platform and folders. All these values are process-wide, so the settings tests first set what
 * they need and the fixture restores the defaults afterwards. A setter validates its argument and
 * keeps the old value when it refuses; the path functions follow whatever is set at the time of
 * the call.
 */
#include <gtest/gtest.h>

#include "engine/platform/Application.h"
#include "framework/core/_GConst.h"
#include "framework/core/_GLanguageType.h"
#include "framework/core/_GLayer.h"
#include "framework/core/_GPath.h"
#include "tests/framework/core/Support.h"

using tw::Application;
using tw::RuntimePlatform;

namespace {

TEST(GConst, DefaultsAgreeWithTheirRules) {
    EXPECT_EQ(_GConst::APP_NAME, "Tidewell");
    EXPECT_EQ(_GConst::APP_PREFIX, _GConst::APP_NAME + "_");
    EXPECT_TRUE(_GConst::WEB_URL.starts_with("http://"));
    EXPECT_TRUE(_GConst::WEB_URL.ends_with("/"));
    // The same length that SetToServerSeek demands of a replacement.
    EXPECT_EQ(_GConst::TO_SERVER_SEEK.size(), 21u);
    for (char c : _GConst::TO_SERVER_SEEK) EXPECT_TRUE(c >= 0x20 && c <= 0x7e);
    EXPECT_EQ(_GLayer::Fifth - _GLayer::First, 4);
    EXPECT_EQ(static_cast<int>(_GLanguageType::zhTW), 1);
}

class GConstSettings : public twtest::AppFixture {
protected:
    // The base class resets only the application facts. The deployment values are separate
    // statics, and without this call a changed URL would reach the next test.
    void TearDown() override {
        _GConst::ResetDeploymentValues();
        twtest::AppFixture::TearDown();
    }
};

TEST_F(GConstSettings, DeploymentValuesAreReplacedOnlyByValidOnes) {
    twtest::ErrorCapture errors;
    EXPECT_TRUE(_GConst::SetWebUrl("https://cdn.example.com/tw/"));
    EXPECT_EQ(_GConst::WEB_URL, "https://cdn.example.com/tw/");
    // The file name is simply appended to the URL, which is why a URL without its final "/" is
    // refused below.
    EXPECT_EQ(_GPath::GetWebVersionUrl(), "https://cdn.example.com/tw/version_web.txt");
    for (const char* bad : {"https://cdn.example.com/tw", "ftp://x/", "", "http:///", "http://a b/"})
        EXPECT_FALSE(_GConst::SetWebUrl(bad)) << bad;
    EXPECT_EQ(_GConst::WEB_URL, "https://cdn.example.com/tw/");

    EXPECT_TRUE(_GConst::SetToServerSeek("abcdefghijklmnopqrstu"));
    EXPECT_EQ(_GConst::TO_SERVER_SEEK, "abcdefghijklmnopqrstu");
    // The last value has the right length of 21 and fails only because of the line break.
    for (const std::string& bad : {std::string("short"), std::string(22, 'x'), std::string(20, 'x') + "\n"})
        EXPECT_FALSE(_GConst::SetToServerSeek(bad));
    EXPECT_EQ(_GConst::TO_SERVER_SEEK, "abcdefghijklmnopqrstu");
    // Five refused URLs and three refused texts, one line each.
    EXPECT_EQ(errors.lines.size(), 8u);
    // A refused value must not be repeated in the log. Twenty "x" occur in both longer candidates,
    // so this search would find either.
    for (auto& line : errors.lines) EXPECT_EQ(line.find("xxxxxxxxxxxxxxxxxxxx"), std::string::npos) << line;

    _GConst::ResetDeploymentValues();
    EXPECT_EQ(_GConst::WEB_URL, _GConst::DEFAULT_WEB_URL);
    EXPECT_EQ(_GConst::TO_SERVER_SEEK, _GConst::DEFAULT_TO_SERVER_SEEK);
}

TEST_F(GConstSettings, FrameworkRootFollowsTheDataPath) {
    Application::SetDataPath("/pkg/game");
    EXPECT_EQ(_GConst::frameworkRoot(), "/pkg/game/Tidewell");
}

TEST_F(GConstSettings, PathsPerPlatform) {
    Application::SetDataPath("/pkg/game");
    Application::SetPersistentDataPath("/home/u/.tw");
    struct Case {
        RuntimePlatform platform;
        std::string name, streaming, data;
    } cases[] = {
        {RuntimePlatform::Android, "Android", "jar:file:///pkg/game!/assets/", "/home/u/.tw//"},
        {RuntimePlatform::IPhonePlayer, "iOS", "/pkg/game/Raw/", "/home/u/.tw//"},
        {RuntimePlatform::OSXPlayer, "MacOS", "/pkg/game/StreamingAssets/", "/home/u/.tw//"},
        {RuntimePlatform::WindowsPlayer, "Windows", "/pkg/game/StreamingAssets/", "c:///"},
        // No drive letters here: the persistent data folder instead of "c:/".
        {RuntimePlatform::LinuxPlayer, "Windows", "/pkg/game/StreamingAssets/", "/home/u/.tw//"},
        {RuntimePlatform::WindowsEditor, "Windows", "/pkg/game/StreamingAssets/", "c:///"},
        {RuntimePlatform::OSXEditor, "Windows", "/pkg/game/StreamingAssets/", "/pkg///"},
        {RuntimePlatform::LinuxEditor, "Windows", "/pkg/game/StreamingAssets/", "/home/u/.tw//"},
    };
    for (auto& c : cases) {
        // Switching the platform is enough to change the answers, so no path may be kept from an
        // earlier call.
        Application::SetPlatform(c.platform);
        std::string p = Application::PlatformName(c.platform);
        EXPECT_EQ(_GPath::GetPlatformName(), c.name) << p;
        EXPECT_EQ(_GPath::GetStreamingAssetsPath(), c.streaming) << p;
        EXPECT_EQ(_GPath::DataPath(), c.data) << p;
        EXPECT_EQ(_GPath::GetDataPath(), "/pkg/game") << p;
        EXPECT_EQ(_GPath::BundleResourcePath(), "") << p;
    }
}

}  // namespace
