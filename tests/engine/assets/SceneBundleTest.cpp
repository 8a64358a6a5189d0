/*
 * Packs a small scene into a bundle file and follows it through the runtime: opening the bundle
 * makes its scene names loadable, an asynchronous load finishes in a later step, and a listener
 * records each scene that arrives. The bundle has to be open when a load is requested, but a scene
 * that is already loaded doesn't depend on it. Failures are checked through the error log and the
 * absence of a new record.
 */
#include <gtest/gtest.h>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/SceneData.h"
#include "tests/engine/assets/AssetFixtures.h"

using tw::AssetBundle;
using tw::AssetKind;
using tw::LoadSceneMode;

namespace {

struct Loaded {
    std::string name;
    int buildIndex;
    LoadSceneMode mode;
};

class SceneBundleTest : public ::testing::Test {
protected:
    void SetUp() override {
        _dir.Write(
            "harbor.kelpo3d",
            twtest::BundleBytes(
                "harbor",
                {{"Harbor", AssetKind::Scene, "Harbor.kelpo",
                  R"({"name": "Harbor", "objects": [{"name": "Dock", "children": [{"name": "Boat"}]}]})"}}));
        // The name, build index and mode are copied out at the moment of the call, so the checks
        // don't depend on the scene still being there later.
        _listener = _rt.AddSceneLoaded([this](tw::Scene& s, LoadSceneMode mode) {
            _loaded.push_back({s.Name(), s.BuildIndex(), mode});
        });
    }
    std::string Path() const { return _dir / "harbor.kelpo3d"; }

    twtest::TempDir _dir;
    tw::Runtime _rt;
    int _listener = 0;
    std::vector<Loaded> _loaded;
};

TEST_F(SceneBundleTest, ASceneOfAnOpenBundleLoadsAcrossFramesWithProgressAndNotification) {
    auto req = AssetBundle::LoadFromFileAsync(Path());
    twtest::StepUntil(_rt, [&] { return req->IsDone(); });
    auto bundle = req->TakeBundle();
    ASSERT_NE(bundle, nullptr) << req->Error();
    EXPECT_EQ(bundle->SceneNames(), std::vector<std::string>{"Harbor"});
    EXPECT_TRUE(_rt.HasScene("Harbor"));

    auto op = _rt.LoadSceneAsync("Harbor", LoadSceneMode::Additive);
    ASSERT_NE(op, nullptr);
    EXPECT_FALSE(op->IsDone());
    EXPECT_LT(op->Progress(), 1.0f);
    EXPECT_TRUE(_loaded.empty()) << "not within the call";
    // One step is enough for this small scene; the notification arrives during it and not inside
    // LoadSceneAsync.
    _rt.Step(0.016f);
    ASSERT_TRUE(op->IsDone());
    ASSERT_EQ(_loaded.size(), 1u);
    EXPECT_EQ(_loaded[0].name, "Harbor");
    EXPECT_EQ(_loaded[0].buildIndex, -1) << "bundle scenes have no build index";
    EXPECT_EQ(_loaded[0].mode, LoadSceneMode::Additive);
    // The path starts at the root object, so finding the boat also proves that the nested child
    // was built under its parent.
    auto* boat = _rt.FindObject("Dock/Boat");
    ASSERT_NE(boat, nullptr);

    // Released without its objects, as a scene record does once its scene is in.
    bundle->Unload(false);
    EXPECT_TRUE(tw::Ref<tw::SceneObject>(boat)) << "the loaded scene stays";
}

TEST_F(SceneBundleTest, ASingleLoadReplacesTheSceneAndAReleasedBundleCantLoadAgain) {
    auto bundle = AssetBundle::LoadFromFile(Path());
    ASSERT_NE(bundle, nullptr);
    // This object marks the earlier scene; its absence after the load shows that Single mode
    // removed what was there.
    _rt.ActiveScene().CreateObject("Old");
    auto op = _rt.LoadSceneAsync("Harbor", LoadSceneMode::Single);
    twtest::StepUntil(_rt, [&] { return op->IsDone(); });
    EXPECT_EQ(_rt.FindObject("Old"), nullptr);
    EXPECT_NE(_rt.FindObject("Dock"), nullptr);
    EXPECT_EQ(_rt.ActiveScene().Name(), "Harbor");

    bundle->Unload(true);
    twtest::ErrorLog log;
    auto again = _rt.LoadSceneAsync("Harbor", LoadSceneMode::Additive);
    // A refused load may give no operation at all or one that finishes, and the wait accepts both.
    twtest::StepUntil(_rt, [&] { return !again || again->IsDone(); });
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("Harbor"), std::string::npos) << log.lines[0];
    EXPECT_NE(log.lines[0].find("no longer open"), std::string::npos) << log.lines[0];
    // The one record is from the first load; the refused one must not notify.
    EXPECT_EQ(_loaded.size(), 1u);
}

TEST_F(SceneBundleTest, BadSceneContentIsOneErrorNamingTheFile) {
    // The JSON stops inside the objects array. The bundle itself still opens, so the error belongs
    // to the scene load and not to opening the file.
    _dir.Write("bad.kelpo3d", twtest::BundleBytes(
                                  "bad", {{"Broken", AssetKind::Scene, "Broken.kelpo", R"({"objects": [)"}}));
    auto bundle = AssetBundle::LoadFromFile(_dir / "bad.kelpo3d");
    ASSERT_NE(bundle, nullptr);
    twtest::ErrorLog log;
    auto op = _rt.LoadSceneAsync("Broken", LoadSceneMode::Additive);
    twtest::StepUntil(_rt, [&] { return !op || op->IsDone(); });
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("Broken.kelpo"), std::string::npos) << log.lines[0];
    EXPECT_NE(log.lines[0].find("invalid JSON"), std::string::npos) << log.lines[0];
    EXPECT_TRUE(_loaded.empty());
}

}  // namespace
