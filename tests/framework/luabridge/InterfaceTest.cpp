// The script-visible interface, from scripts: names, values, read-only members, destroyed objects.
#include <gtest/gtest.h>

#include "LuaBridgeFixture.h"
#include "framework/core/G.h"
#include "framework/resources/ResMgr.h"

namespace twtest {
namespace {

class InterfaceTest : public LuaBridgeTest {
protected:
    void SetUp() override { Boot(); }
};

// Case goes through Run, so the cases called this way fail on a logged error as well as on a
// failed assertion.
TEST_F(InterfaceTest, ComponentsByName) {
    Case("interface", "ComponentsByName");
}
TEST_F(InterfaceTest, ComponentsAddedAndFoundByKind) {
    Case("interface", "ComponentsAddedAndFoundByKind");
}
TEST_F(InterfaceTest, EngineServices) {
    Case("interface", "EngineServices");
}
TEST_F(InterfaceTest, GettersOfMissingElementsAreEmpty) {
    Case("interface", "GettersOfMissingElementsAreEmpty");
}
TEST_F(InterfaceTest, SettersReachTheElements) {
    Case("interface", "SettersReachTheElements");
}
TEST_F(InterfaceTest, ImagesFromBundles) {
    Case("interface", "ImagesFromBundles");
}

TEST_F(InterfaceTest, MissingPicturesAreReportedAndLeaveTheImage) {
    Run("M_Logic.LuaResHandler.AddUIPrefab('Panel', _GLayer.First, function(p) panel = p end)");
    // Each row pairs a call with the error it must log: a picture missing from an existing bundle,
    // a name without a folder, a folder that is no bundle, and a raw image. In the third row the
    // bundle is "more/icons", so the star in "icons" does not help.
    const std::pair<const char*, const char*> cases[] = {
        {"SetImage(panel:Find('Ok'), 'icons/nope', false)", "资源缺失，路径名：icons/nope"},
        {"SetImage(panel:Find('Ok'), 'nofolder', false)", "资源缺失，路径名：nofolder"},
        // The bundle is named by everything before the last "/".
        {"SetImage(panel:Find('Ok'), 'more/icons/star', false)", "资源缺失，路径名：more/icons/star"},
        {"SetRawImage(panel:Find('Picture'), 'nothere', false)", "资源缺失，路径名：nothere"},
    };
    for (auto& [call, error] : cases) {
        // Run would fail on the very error that is expected here.
        RunLogging(std::string("M_Logic.LuaUtilHandler.") + call);
        // The log grows from row to row, so the expected texts must not contain one another.
        EXPECT_EQ(log.Count(error), 1u) << call << "\n" << log.All();
    }
    EXPECT_TRUE(Eval<bool>("panel:Find('Ok'):GetComponent('Image').sprite == nil"));
    EXPECT_TRUE(Eval<bool>("panel:Find('Picture'):GetComponent('RawImage').texture == nil"));
}

TEST_F(InterfaceTest, AnImageWaitsForItsBundleLoadingAcrossFrames) {
    Run("M_Logic.LuaResHandler.AddUIPrefab('Panel', _GLayer.First, function(p) panel = p end)");
    bool loaded = false;
    // The last argument asks for a load across frames, so the bundle is still on its way when
    // SetImage is called.
    _G::resMgr->LoadAsset(
        M_Core::AssetType::UISprite, "icons", [&](M_Core::Asset*) { loaded = true; }, true);
    // Run accepts no new error, so waiting for a bundle must not be reported as a missing picture.
    Run("M_Logic.LuaUtilHandler.SetImage(panel:Find('Ok'), 'icons/star', false)");
    EXPECT_TRUE(Eval<bool>("panel:Find('Ok'):GetComponent('Image').sprite == nil"));
    ASSERT_TRUE(StepUntil([&] { return loaded; }));
    // SetImage is not called again; the earlier call fills the image once the bundle is there.
    EXPECT_EQ(Eval<std::string>("panel:Find('Ok'):GetComponent('Image').sprite.name"), "star");
}

TEST_F(InterfaceTest, ElementsAreTheListItself) {
    RunLogging("require('interface_cases').ElementsAreTheListItself()");
    // The script provokes two logged errors on purpose, which is why it is not started through
    // Case.
    EXPECT_EQ(log.Count("UIElements.SetElement"), 2u) << log.All();
}
TEST_F(InterfaceTest, RenderKinds) {
    Case("interface", "RenderKinds");
}
TEST_F(InterfaceTest, ConstantsAreReadOnly) {
    Case("interface", "ConstantsAreReadOnly");
}
TEST_F(InterfaceTest, IntToEnum) {
    Case("interface", "IntToEnum");
}
TEST_F(InterfaceTest, TextEncodingsByNameOrValue) {
    Case("interface", "TextEncodingsByNameOrValue");
}
TEST_F(InterfaceTest, NilWhereAnArgumentMayBeAbsent) {
    Case("interface", "NilWhereAnArgumentMayBeAbsent");
}
TEST_F(InterfaceTest, DestroyedObjectsReadAsNull) {
    Case("interface", "DestroyedObjectsReadAsNull");
}
TEST_F(InterfaceTest, ManagersThroughTheirBases) {
    Case("interface", "ManagersThroughTheirBases");
}
TEST_F(InterfaceTest, ByteBufferLongsAsText) {
    Case("interface", "ByteBufferLongsAsText");
}
TEST_F(InterfaceTest, FileUtilAndPaths) {
    Case("interface", "FileUtilAndPaths");
}

TEST_F(InterfaceTest, WebRequestsAndBundlesOpenedByScripts) {
    WriteData("notes/hello.txt", "hello from a file");
    Run("req = Engine.WebRequest.Get('file://" + DataDir() +
        "/notes/hello.txt') req:Send() req:OnCompleted(function() got = req.text end)");
    // OnCompleted is registered after Send, and the global it sets is nil until the request has
    // ended.
    ASSERT_TRUE(StepUntil([&] { return Eval<bool>("got ~= nil"); }));
    EXPECT_EQ(Eval<std::string>("got"), "hello from a file");
    // A request for a local file reports success in the manner of HTTP, with code 200 and an empty
    // error.
    EXPECT_TRUE(Eval<bool>("req.isDone and req.progress == 1 and req.responseCode == 200 and req.error == ''"));
    EXPECT_TRUE(Eval<bool>("req:IsA(Engine.AsyncOperation)"));

    // The Lua bundle of the package, opened by the script itself.
    std::string bundles = PackageDir() + "/assets/bundles";
    std::string lua64;
    // Looks for the bundle by its content, so the test does not depend on its file name. The
    // folder also holds manifest.json, hence the check for null before Contains.
    for (auto& e : std::filesystem::directory_iterator(bundles)) {
        auto b = tw::AssetBundle::LoadFromFile(e.path().string());
        if (b && b->Contains("lua_main.lua")) lua64 = e.path().string();
    }
    ASSERT_FALSE(lua64.empty());
    Run("bundle = Engine.AssetBundle.LoadFromFile('" + lua64 + "')");
    EXPECT_TRUE(Eval<bool>("bundle.isOpen and bundle:Contains('lua_main.lua')"));
    EXPECT_TRUE(Eval<bool>("bundle:LoadAsset('lua_main.lua', 'text').text:find('Main') ~= nil"));
    // An existing asset asked for as another kind gives nil.
    EXPECT_TRUE(Eval<bool>("bundle:LoadAsset('lua_main.lua', 'texture') == nil"));
    EXPECT_GT(Eval<int>("#bundle:LoadAllAssets()"), 1);
    // Unload(true) destroys the loaded objects too, so the kept asset reads as null while the
    // script still holds it.
    Run("kept = bundle:LoadAsset('check.lua') bundle:Unload(true)");
    EXPECT_TRUE(Eval<bool>("IsNull(kept) and not bundle.isOpen"));
    RunLogging("missing = Engine.AssetBundle.LoadFromFile('" + bundles + "/none.kelpo3d')");
    EXPECT_TRUE(Eval<bool>("missing == nil"));
}

TEST_F(InterfaceTest, QuitEndsTheRunWithItsCode) {
    Run("Engine.Application.Quit(4)");
    // Quit only records the request and the code; the test goes on and reads both.
    EXPECT_TRUE(Runtime().QuitRequested());
    EXPECT_EQ(Runtime().ExitCode(), 4);
}

}  // namespace
}  // namespace twtest
