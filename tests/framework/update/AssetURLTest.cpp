/*
 * Checks the paths, file names and version codes that AssetURL builds, and its table of asset
 * kinds. Local and patch paths start from folders held by Application, so the fixture sets those
 * before each test and resets them afterwards. Remote paths are joined from the arguments alone.
 * The last test takes a local path through the package reader and parses the file it finds, which
 * shows that the two agree on the form of the path.
 */
#include "framework/update/records/AssetURL.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/platform/Application.h"
#include "engine/platform/PackageReader.h"
#include "framework/update/AppSolidData.h"

using tw::Application;

using namespace M_Core;

namespace {

class AssetURLTest : public ::testing::Test {
protected:
    void SetUp() override {
        Application::SetDataPath("/pkg/game");
        Application::SetPersistentDataPath("/home/u/.tw");
    }
    // The folders are shared static state; without the reset they would carry over into later
    // tests in the same process.
    void TearDown() override { Application::Reset(); }
};

TEST_F(AssetURLTest, RootsFollowTheApplicationFolders) {
    // The local root is a URL into the package's assets, while the patch root is a plain file
    // path, so the two need different ways of reading.
    EXPECT_EQ(AssetURL::LOCAL_DIR_PATH(), "jar:file:///pkg/game!/assets/bundles");
    EXPECT_EQ(AssetURL::PATCH_DIR_PATH(), "/home/u/.tw/bundles");
}

TEST_F(AssetURLTest, LocalAndPatchFilePaths) {
    const std::string local = "jar:file:///pkg/game!/assets/bundles/", patch = "/home/u/.tw/bundles/";
    struct Case {
        std::string got, want;
    } cases[] = {
        {AssetURL::GetLocalAppInfoFilePath(), local + "app.txt"},
        {AssetURL::GetLocalVersionInfoFilePath(), local + "version.txt"},
        {AssetURL::GetPatchVersionInfoFilePath(), patch + "version.txt"},
        {AssetURL::GetLocalAssetManifestFilePath(), local + "manifest.json"},
        {AssetURL::GetPatchAssetManifestFilePath(), patch + "manifest.json"},
        {AssetURL::GetAssetLoadPath("AB12cd", false), local + "ab12cd.kelpo3d"},
        {AssetURL::GetAssetLoadPath("AB12cd", true), patch + "ab12cd.kelpo3d"},
    };
    for (auto& c : cases) EXPECT_EQ(c.got, c.want);
}

TEST_F(AssetURLTest, RemotePathsJoinTheirPartsWithSlashesOnly) {
    EXPECT_EQ(
        AssetURL::GetRemoteVersionInfoFilePath("http://up.example.com", "tidewell", "Android", "t", "s"),
        "http://up.example.com/tidewell/Android/t/s/version.txt");
    std::string manifest = AssetURL::GetRemoteAssetManifestFilePath("u", "n", "p", "t", "s", "1.2.3");
    EXPECT_EQ(manifest, "u/n/p/t/s/1.2.3/manifest.json");
    // Seven parts need six slashes. The plain "u" keeps the slashes of a URL scheme out of the
    // count.
    EXPECT_EQ(std::count(manifest.begin(), manifest.end(), '/'), 6);
    EXPECT_EQ(AssetURL::GetRemoteAssetPath("u", "n", "p", "t", "s", "1.2.3", "FFEE"),
              "u/n/p/t/s/1.2.3/ffee.kelpo3d");
    // The url is used unchanged: a trailing "/" gives a double slash.
    EXPECT_EQ(AssetURL::GetRemoteVersionInfoFilePath("http://h/", "n", "p", "t", "s"),
              "http://h//n/p/t/s/version.txt");
}

TEST_F(AssetURLTest, NamesAndCodes) {
    EXPECT_EQ(AssetURL::GetAssetFullName("ABcd"), "abcd.kelpo3d");
    // An empty name is not rejected; the result is the extension alone.
    EXPECT_EQ(AssetURL::GetAssetFullName(""), ".kelpo3d");
    // The third and fourth arguments swap places in the result: "ch", "t" become t_ch.
    EXPECT_EQ(AssetURL::GetAppPackageName("a", "Android", "ch", "t", 1, 2, 3), "a_Android_t_ch_v1.2.3.apk");
    // 1 * 10000 + 2 * 100 + 3 = 10203.
    EXPECT_EQ(AssetURL::GetVersionCode(1, 2, 3), 10203);
    // Both sides are 20000: a middle number of 100 carries into the first. Codes stay distinct and
    // in order only while the last two numbers are below 100.
    EXPECT_EQ(AssetURL::GetVersionCode(1, 100, 0), AssetURL::GetVersionCode(2, 0, 0));
}

TEST_F(AssetURLTest, AssetDefineTableHasTheTenKinds) {
    struct Case {
        AssetType type;
        std::string kind;
        bool isCache, isGroup;
    } cases[] = {
        {AssetType::Shader, "Shader", true, true},
        {AssetType::Lua, "TextAsset", true, true},
        {AssetType::Scene, "Object", false, false},
        {AssetType::Audio, "AudioClip", false, false},
        {AssetType::UIPrefab, "SceneObject", false, false},
        {AssetType::UITexture, "Texture", false, false},
        {AssetType::UISprite, "Sprite", false, true},
        {AssetType::FontSystem, "Font", false, false},
        {AssetType::FontBitmap, "Font", false, false},
        {AssetType::Animator, "AnimatorController", false, false},
    };
    auto dict = AssetURL::GetAssetDefineDict();
    // The size catches a kind added to the table but not listed here; the loop catches a missing
    // one.
    EXPECT_EQ(dict.size(), 10u);
    for (auto& c : cases) {
        // Must come before the lookups by [], which would insert an empty record for a missing
        // type.
        ASSERT_TRUE(dict.count(c.type)) << AssetTypeName(c.type);
        EXPECT_EQ(dict[c.type].type, c.kind) << AssetTypeName(c.type);
        EXPECT_EQ(dict[c.type].isCache, c.isCache) << AssetTypeName(c.type);
        EXPECT_EQ(dict[c.type].isGroup, c.isGroup) << AssetTypeName(c.type);
    }
    // Each call builds new records.
    dict[AssetType::Shader].isCache = false;
    EXPECT_TRUE(AssetURL::GetAssetDefineDict()[AssetType::Shader].isCache);
}

TEST_F(AssetURLTest, TheLocalRootReadsThroughThePackageReader) {
    // The package here is a plain folder rather than an archive. The process id in its name keeps
    // test processes running at the same time apart.
    auto package = std::filesystem::temp_directory_path() / ("tw-update-" + std::to_string(::getpid()));
    std::filesystem::create_directories(package / "assets/bundles");
    // The temporary stream closes at the end of this statement, so the text is in the file before
    // it is read.
    std::ofstream(package / "assets/bundles/app.txt") << R"({"Name":"demo","Platform":"Android"})";
    Application::SetDataPath(package.string());
    auto bytes = tw::PackageReader::Read(AssetURL::GetLocalAppInfoFilePath());
    // Removed before the assertions, which would otherwise leave the folder behind on failure; the
    // contents are already in bytes.
    std::filesystem::remove_all(package);
    ASSERT_TRUE(bytes.Ok()) << bytes.error;
    auto app = AppSolidData::Read(bytes.Text());
    ASSERT_TRUE(app);
    EXPECT_EQ(app->Name, "demo");
}

}  // namespace
