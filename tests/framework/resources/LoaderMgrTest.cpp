// The list loader: walks a list of bundles in order through the asset bundle manager.
#include "framework/resources/LoaderMgr.h"
#include "tests/framework/resources/ResTestSupport.h"

using namespace twtest;

namespace {

// Fixture for the list loader: three registered bundles and one LoaderMgr in the active scene.
// Nothing is requested during setup, so each test starts its own list and steps the frames itself.
class LoaderMgrTest : public ResFixture {
protected:
    void SetUp() override {
        // The base fixture is set up first, since the lines below build on its runtime and bundle
        // helpers.
        ResFixture::SetUp();
        loader = rt.ActiveScene().CreateObject("LoaderMgr")->AddComponent<M_Logic::LoaderMgr>();
        rt.Step(0.016f);
        for (auto name : {"lua64", "music_01", "music_02"}) {
            // The names in the braces are plain character pointers, so one side becomes a
            // std::string. Comparing the pointers would test addresses, not text.
            if (std::string(name) == "lua64") {
                AddBundle(AssetType::Lua, name, {Text("lua_main.lua")});
            } else {
                AddBundle(AssetType::Audio, name, {Clip(name)});
            }
        }
        // Registering waits until the loop is done, so that the manifest already lists the three
        // bundles.
        Register();
    }
    // The order here is the order the walk must follow, and an entry's position feeds the progress
    // formula in the first test.
    static std::vector<AssetName> StartList() {
        return {AssetName(AssetType::Lua, "lua64"), AssetName(AssetType::Audio, "music_01"),
                AssetName(AssetType::Audio, "music_02")};
    }
    M_Logic::LoaderMgr* loader = nullptr;
};

TEST_F(LoaderMgrTest, AListLoadsInOrderWithOverallProgressThenCompletesOnce) {
    std::vector<std::string> loadedAtCompletion;
    int completions = 0;
    std::vector<std::pair<std::string, float>> reports;
    bool formulaHolds = true;
    loader->Load(
        StartList(),
        [&] {
            // A counter rather than a flag, so that a second completion would show up. The
            // statuses are sampled inside the callback to prove the entries were loaded by then,
            // not just soon after.
            ++completions;
            for (auto& e : StartList())
                if (Status(e.type, e.name) == AssetStatus::Loaded) loadedAtCompletion.push_back(e.name);
        },
        [&](const AssetName& entry, float progress) {
            reports.emplace_back(entry.name, progress);
            auto list = StartList();
            size_t index = 0;
            while (index < list.size() && !(list[index] == entry)) ++index;
            // Each of the three entries is worth a third of the total. With the second entry half
            // loaded, this gives 1/3 + 0.5/3 = 0.5.
            float expected =
                static_cast<float>(index) / 3 + resMgr->GetAssetLoadProgress(entry.type, entry.name) / 3;
            formulaHolds = formulaHolds && std::abs(expected - progress) < 1e-6f;
        });
    ASSERT_EQ(resMgr->assetLoadAsyncQuque.size(), 1u) << "one entry at a time";
    EXPECT_EQ(resMgr->assetLoadAsyncQuque.front(), Record(AssetType::Lua, "lua64"));

    StepUntil([&] { return completions > 0; });
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(loadedAtCompletion, (std::vector<std::string>{"lua64", "music_01", "music_02"}));
    ASSERT_FALSE(reports.empty());
    EXPECT_TRUE(formulaHolds);
    // Progress may repeat a value but must not fall, even when the walk moves on to the next
    // entry.
    for (size_t i = 1; i < reports.size(); ++i) EXPECT_GE(reports[i].second, reports[i - 1].second);
    EXPECT_LT(reports.back().second, 1.0f);
    EXPECT_EQ(reports.front().first, "lua64");

    size_t before = reports.size();
    for (int i = 0; i < 5; ++i) rt.Step(0.016f);
    EXPECT_EQ(reports.size(), before) << "no progress once complete";
    EXPECT_EQ(completions, 1);
}

TEST_F(LoaderMgrTest, AnEmptyOrAlreadyLoadedListCompletesBeforeLoadReturns) {
    bool empty = false;
    loader->Load({}, [&] { empty = true; });
    EXPECT_TRUE(empty);

    // No frame is stepped between these requests and the check below, so the records must be
    // loaded when the calls return.
    for (auto& e : StartList()) resMgr->LoadAsset(e.type, e.name);
    bool loaded = false;
    loader->Load(StartList(), [&] { loaded = true; });
    EXPECT_TRUE(loaded);
}

TEST_F(LoaderMgrTest, AMissingEntryIsReportedAndTheWalkGoesOn) {
    // The missing name sits in the middle, so reaching music_02 proves that the walk got past it.
    std::vector<AssetName> list = {AssetName(AssetType::Audio, "music_01"),
                                   AssetName(AssetType::Audio, "nope"),
                                   AssetName(AssetType::Audio, "music_02")};
    bool done = false;
    loader->Load(list, [&] { done = true; });
    StepUntil([&] { return done; });
    EXPECT_EQ(CountErrors("Load Asset Error: Asset is not Exist: (Audio, nope)"), 1);
    EXPECT_EQ(Status(AssetType::Audio, "music_02"), AssetStatus::Loaded);
}

TEST_F(LoaderMgrTest, ACompletionMayStartTheNextList) {
    bool second = false;
    // The inner Load runs while the outer list's completion is still on the stack, so the loader
    // must be ready for a new list before it calls back.
    loader->Load({AssetName(AssetType::Audio, "music_01")},
                 [&] { loader->Load({AssetName(AssetType::Audio, "music_02")}, [&] { second = true; }); });
    StepUntil([&] { return second; });
    EXPECT_EQ(Status(AssetType::Audio, "music_02"), AssetStatus::Loaded);
}

TEST_F(LoaderMgrTest, ASecondLoadTakesOverFromTheFirst) {
    int first = 0, second = 0;
    loader->Load({AssetName(AssetType::Audio, "music_01"), AssetName(AssetType::Audio, "music_02")},
                 [&] { ++first; });
    loader->Load({AssetName(AssetType::Lua, "lua64")}, [&] { ++second; });
    StepUntil([&] { return second == 1; });
    // Ten more frames give the replaced list time to show itself, by a late callback or by
    // requesting music_02.
    for (int i = 0; i < 10; ++i) rt.Step(0.016f);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(Status(AssetType::Audio, "music_02"), AssetStatus::Unload)
        << "the dropped list went no further";
}

}  // namespace
