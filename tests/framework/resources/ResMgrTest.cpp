// The asset bundle manager: the queue, dependencies, callbacks, errors, progress and releases.
#include <cstring>

#include "framework/resources/SingleAsset.h"
#include "tests/framework/resources/ResTestSupport.h"

using namespace twtest;

namespace {

// Adds nothing to the shared fixture. It gives these tests a suite name of their own.
class ResMgrTest : public ResFixture {};

TEST_F(ResMgrTest, AcrossFramesLoadsRunOneAtATimeInRequestOrder) {
    for (auto name : {"a", "b", "c"}) AddBundle(AssetType::Audio, name, {Clip(name)});
    Register();

    std::vector<std::string> done;
    // The last argument asks for loading across frames. The callbacks add their record's name, so
    // the order of completion can be compared with the order of the requests.
    for (auto name : {"a", "b", "c"})
        resMgr->LoadAsset(
            AssetType::Audio, name, [&done](M_Core::Asset* a) { done.push_back(a->Name()); }, true);
    EXPECT_EQ(Status(AssetType::Audio, "a"), AssetStatus::Loading) << "the head starts at once";
    EXPECT_EQ(Status(AssetType::Audio, "b"), AssetStatus::Waiting);
    EXPECT_EQ(Status(AssetType::Audio, "c"), AssetStatus::Waiting);
    EXPECT_EQ(resMgr->assetLoadAsyncQuque.size(), 3u);

    // These are gathered by the second lambda while frames run, because checking after the end
    // could not show two bundles that had been loading together.
    int maxInFlight = 0;
    bool bStartedBeforeADone = false;
    StepUntil([&] { return done.size() == 3; },
              [&] {
                  int inFlight = 0;
                  for (auto name : {"a", "b", "c"})
                      inFlight += Status(AssetType::Audio, name) == AssetStatus::Loading;
                  maxInFlight = std::max(maxInFlight, inFlight);
                  // While "a" is unfinished, "b" may not leave Waiting. This catches an early
                  // start that the count of loading records could miss, such as "b" being loaded
                  // already.
                  if (Status(AssetType::Audio, "a") != AssetStatus::Loaded &&
                      Status(AssetType::Audio, "b") != AssetStatus::Waiting)
                      bStartedBeforeADone = true;
              });
    EXPECT_EQ(done, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(maxInFlight, 1);
    EXPECT_FALSE(bStartedBeforeADone);
    // The last callback may run before its record leaves the queue, so one more frame passes
    // before the queue is checked.
    rt.Step(0.016f);
    EXPECT_TRUE(resMgr->assetLoadAsyncQuque.empty());
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// Uses two dependencies of different kinds, so the queue order must come from the manifest's list
// and not from the asset type.
TEST_F(ResMgrTest, DependenciesAreQueuedAndLoadedBeforeTheBundleThatNeedsThem) {
    AddBundle(AssetType::UISprite, "d1", {{"s", tw::AssetKind::Sprite, "s.png", PngBytes()}});
    AddBundle(AssetType::Audio, "d2", {Clip("d2")});
    AddBundle(AssetType::UIPrefab, "login", {Prefab("Login")},
              {AssetName(AssetType::UISprite, "d1"), AssetName(AssetType::Audio, "d2")});
    Register();

    std::vector<AssetStatus> depsAtCallback;
    resMgr->LoadAsset(
        AssetType::UIPrefab, "Login",
        [&](M_Core::Asset*) {
            // The statuses are taken inside the callback, because the dependencies must be loaded
            // by the time the bundle reports itself.
            depsAtCallback = {Status(AssetType::UISprite, "d1"), Status(AssetType::Audio, "d2")};
        },
        true);
    // One request filled three places: the two dependencies in manifest order, then the bundle.
    // "Login" was asked for, and the record is found as "login".
    ASSERT_EQ(resMgr->assetLoadAsyncQuque.size(), 3u);
    EXPECT_EQ(resMgr->assetLoadAsyncQuque[0], Record(AssetType::UISprite, "d1"));
    EXPECT_EQ(resMgr->assetLoadAsyncQuque[1], Record(AssetType::Audio, "d2"));
    EXPECT_EQ(resMgr->assetLoadAsyncQuque[2], Record(AssetType::UIPrefab, "login"));

    StepUntil([&] { return !depsAtCallback.empty(); });
    EXPECT_EQ(depsAtCallback, (std::vector<AssetStatus>{AssetStatus::Loaded, AssetStatus::Loaded}));
}

// Mixes both ways of loading: the dependency is already under way across frames when the bundle
// that needs it is requested synchronously.
TEST_F(ResMgrTest, ASynchronousRequestDoesNotWaitForADependencyQueuedAcrossFrames) {
    AddBundle(AssetType::Audio, "dep", {Clip("dep")});
    AddBundle(AssetType::UIPrefab, "panel", {Prefab("Panel")}, {AssetName(AssetType::Audio, "dep")});
    Register();

    bool depDone = false;
    resMgr->LoadAsset(
        AssetType::Audio, "dep", [&](M_Core::Asset*) { depDone = true; }, true);
    M_Core::Asset* panel = nullptr;
    resMgr->LoadAsset(
        AssetType::UIPrefab, "panel", [&](M_Core::Asset* a) { panel = a; }, false);
    ASSERT_NE(panel, nullptr) << "loaded before LoadAsset returned";
    EXPECT_NE(panel->GetAsset(), nullptr);
    // The synchronous request neither finished nor restarted the dependency, which goes on across
    // frames and calls back later.
    EXPECT_EQ(Status(AssetType::Audio, "dep"), AssetStatus::Loading);
    StepUntil([&] { return depDone; });
    // The callback list is emptied after the load, so an old callback cannot run again on a later
    // one.
    EXPECT_EQ(Record(AssetType::Audio, "dep")->onLoaded.size(), 0u);
}

TEST_F(ResMgrTest, CallbacksRunAtOnceWhenLoadedAndInOrderOnceWhenPending) {
    AddBundle(AssetType::Audio, "song", {Clip("song")});
    Register();

    std::vector<int> calls;
    resMgr->LoadAsset(
        AssetType::Audio, "song", [&](M_Core::Asset*) { calls.push_back(1); }, true);
    resMgr->LoadAsset(
        AssetType::Audio, "song", [&](M_Core::Asset*) { calls.push_back(2); }, true);
    // The record is already loading, so the synchronous flag does not speed it up. The third
    // callback joins the list behind the other two.
    resMgr->LoadAsset(
        AssetType::Audio, "song", [&](M_Core::Asset*) { calls.push_back(3); }, false);
    EXPECT_TRUE(calls.empty()) << "a pending record only gains the callback, even for a synchronous request";
    StepUntil([&] { return calls.size() == 3; });
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 3}));

    for (bool async : {false, true}) {
        bool called = false;
        resMgr->LoadAsset(
            AssetType::Audio, "song", [&](M_Core::Asset*) { called = true; }, async);
        EXPECT_TRUE(called) << "a loaded record calls back before LoadAsset returns (async " << async << ")";
    }
    // A few idle frames would expose a callback that was left behind and run twice.
    for (int i = 0; i < 5; ++i) rt.Step(0.016f);
    EXPECT_EQ(calls.size(), 3u) << "each callback ran once";
}

TEST_F(ResMgrTest, ANameMissingFromTheManifestIsReportedOnceAndStillCompletes) {
    Register();
    const std::string message = "Load Asset Error: Asset is not Exist: (UIPrefab, ghost)";
    int callbacks = 0;
    M_Core::Asset* record = nullptr;
    // The first and third requests load across frames and the second is synchronous, so both paths
    // meet the missing name. The three callbacks must still run.
    for (int i = 0; i < 3; ++i)
        resMgr->LoadAsset(
            AssetType::UIPrefab, "Ghost", [&](M_Core::Asset* a) { ++callbacks, record = a; }, i != 1);
    // A progress query also looks the name up. In another case it must reach the same key, without
    // adding a second error line.
    resMgr->GetAssetLoadProgress(AssetType::UIPrefab, "GHOST");
    StepUntil([&] { return callbacks == 3; });
    EXPECT_EQ(CountErrors(message), 1);
    EXPECT_EQ(errors.size(), 1u) << "no second line for the file that cannot exist";
    ASSERT_NE(record, nullptr);
    // Loaded here means that the attempt is over, not that there is an asset: GetAsset gives null,
    // so callers must check it.
    EXPECT_EQ(record->assetStatus, AssetStatus::Loaded);
    EXPECT_EQ(record->GetAsset(), nullptr);
    // With no manifest entry there is no hash, so the file name is just the extension.
    EXPECT_EQ(record->assetInfo->loadPath, AssetURL::LOCAL_DIR_PATH() + "/.kelpo3d");
}

// The record key and the file path use the lower-case name, while the asset inside the bundle is
// looked up by the name as it was requested.
TEST_F(ResMgrTest, NamesAreLowerCasedForTheKeyWhileTheMainNameKeepsItsCase) {
    AddBundle(AssetType::UIPrefab, "login", {Prefab("Login")});
    Register();
    M_Core::Asset* record = nullptr;
    resMgr->LoadAsset(AssetType::UIPrefab, "Login", [&](M_Core::Asset* a) { record = a; });
    ASSERT_NE(record, nullptr);
    EXPECT_TRUE(errors.empty());
    auto* single = dynamic_cast<M_Core::SingleAsset*>(record);
    ASSERT_NE(single, nullptr);
    EXPECT_EQ(single->mainName, "Login");
    ASSERT_NE(record->GetAsset(), nullptr);
    EXPECT_EQ(record->GetAsset()->Name(), "Login");
    EXPECT_EQ(record->assetInfo->loadPath, BundlePath(AssetType::UIPrefab, "login"));
}

TEST_F(ResMgrTest, AManifestRegisteredLaterLeavesExistingRecordsAlone) {
    Register();
    // Asking for an unknown name creates a record with an empty hash, and that record stays in
    // place after the next Register.
    auto before = resMgr->GetAssetInfo(AssetType::Audio, "late");
    AddBundle(AssetType::Audio, "late", {Clip("late")});
    Register();
    EXPECT_EQ(resMgr->GetAssetInfo(AssetType::Audio, "late"), before);
    EXPECT_TRUE(before->hash.empty());
    // The newly registered information is in the dictionary with its hash, although GetAssetInfo
    // still returns the older object. The two can differ for a record that existed first.
    EXPECT_FALSE(resMgr->assetInfoDict.at(AssetName(AssetType::Audio, "late"))->hash.empty());
}

TEST_F(ResMgrTest, ProgressCountsDependenciesAsWholeUnitsAheadOfTheBundle) {
    // The using declarations make two inherited members reachable here, so the test can set each
    // loading stage directly instead of catching it in a real load.
    struct Probe : M_Core::SingleAsset {
        using Asset::_assetBundleCreateRequest;
        using Asset::_asyncOperation;
    };
    Probe probe;
    probe.assetInfo = std::make_shared<M_Core::AssetInfo>();
    probe.assetInfo->dependences = {AssetName(AssetType::Audio, "x"), AssetName(AssetType::Audio, "y"),
                                    AssetName(AssetType::Audio, "z")};
    auto read = std::make_shared<tw::BundleRequest>("file:///none");
    // 50 of 100 bytes makes the read half done. The object load below is set to half as well, so
    // each stage has a distinct result.
    read->ReportBytes(50, 100);
    auto objects = std::make_shared<tw::AsyncOperation>();
    objects->SetProgress(0.5f);

    struct Case {
        AssetStatus status;
        bool reading, loadingObjects;
        float expected;
    };
    // Three dependencies and the bundle make four units, so waiting gives 3/4 = 0.75. Reading and
    // object loading each fill half of the last unit: a half-done read gives 0.75 + 0.25 × 0.25 =
    // 0.8125, and half-loaded objects give 0.75 + 0.25 × 0.75 = 0.9375. Unload counts as 1, like
    // Loaded.
    const Case cases[] = {
        {AssetStatus::Unload, false, false, 1.0f},    {AssetStatus::Waiting, false, false, 0.75f},
        {AssetStatus::Loading, false, false, 0.75f},  {AssetStatus::Loading, true, false, 0.8125f},
        {AssetStatus::Loading, false, true, 0.9375f}, {AssetStatus::Loaded, false, false, 1.0f},
    };
    for (auto& c : cases) {
        probe.assetStatus = c.status;
        probe._assetBundleCreateRequest = c.reading ? read : nullptr;
        probe._asyncOperation = c.loadingObjects ? objects : nullptr;
        EXPECT_FLOAT_EQ(probe.GetLoadProgress(), c.expected) << static_cast<int>(c.status);
    }
    // Without dependencies the bundle is the whole total, so waiting gives 0 and a half-done read
    // gives half of one half, 0.25.
    probe.assetInfo->dependences.clear();
    probe.assetStatus = AssetStatus::Waiting;
    EXPECT_FLOAT_EQ(probe.GetLoadProgress(), 0.0f);
    probe.assetStatus = AssetStatus::Loading;
    probe._assetBundleCreateRequest = read;
    EXPECT_FLOAT_EQ(probe.GetLoadProgress(), 0.25f);
    probe._assetBundleCreateRequest = nullptr;

    AddBundle(AssetType::Audio, "never", {Clip("never")});
    Register();
    EXPECT_FLOAT_EQ(resMgr->GetAssetLoadProgress(AssetType::Audio, "never"), 1.0f) << "never requested";
}

TEST_F(ResMgrTest, UnloadAssetsSparesUIKindsAndCachedRecords) {
    AddBundle(AssetType::UISprite, "atlas", {{"s", tw::AssetKind::Sprite, "s.png", PngBytes()}});
    AddBundle(AssetType::UITexture, "bg", {{"bg", tw::AssetKind::Texture, "bg.png", PngBytes()}});
    AddBundle(AssetType::UIPrefab, "win", {Prefab("Win")});
    AddBundle(AssetType::Audio, "song", {Clip("song")});
    AddBundle(AssetType::Audio, "shared", {Clip("shared")});
    AddBundle(AssetType::Shader, "shader", {{"s", tw::AssetKind::Shader, "s.shader", "Shader {}"}});
    AddBundle(AssetType::Lua, "lua64", {Text("main.lua")}, {AssetName(AssetType::Audio, "shared")});
    Register();
    const std::vector<std::pair<AssetType, std::string>> all = {
        {AssetType::UISprite, "atlas"}, {AssetType::UITexture, "bg"},  {AssetType::UIPrefab, "win"},
        {AssetType::Audio, "song"},     {AssetType::Shader, "shader"}, {AssetType::Lua, "lua64"}};
    // "shared" is not in this list. It is loaded as a dependency of the Lua bundle, which is what
    // makes it cached.
    for (auto& [type, name] : all) resMgr->LoadAsset(type, name);
    // This Ref must turn null when the bundle is released, which shows that the objects go along
    // with the status.
    tw::Ref<tw::AssetObject> clip(Record(AssetType::Audio, "song")->GetAsset());
    ASSERT_TRUE(clip);
    EXPECT_TRUE(Record(AssetType::Audio, "shared")->isCache) << "a dependency of a cached kind is cached";

    resMgr->UnloadAssets();
    for (auto& [type, name] : all) {
        // Of the listed records, just the song is expected to be released: the UI kinds are
        // spared, and the shader and Lua bundles stay as well. "shared" is checked apart because
        // it is Audio too, yet stays loaded.
        AssetStatus expected = type == AssetType::Audio ? AssetStatus::Unload : AssetStatus::Loaded;
        EXPECT_EQ(Status(type, name), expected) << name;
    }
    EXPECT_EQ(Status(AssetType::Audio, "shared"), AssetStatus::Loaded);
    EXPECT_FALSE(clip) << "the released bundle's objects are destroyed";

    // Unloading by name does release a UI record, unlike the sweep above. The name is matched
    // without regard to case.
    resMgr->UnloadAsset(AssetType::UIPrefab, "WIN");
    EXPECT_EQ(Status(AssetType::UIPrefab, "win"), AssetStatus::Unload);
    resMgr->UnloadAsset(AssetType::Lua, "lua64");
    EXPECT_EQ(Status(AssetType::Lua, "lua64"), AssetStatus::Loaded) << "cached records are never released";

    bool again = false;
    // No async flag is passed and no frame is stepped, so the reload must finish within this call.
    resMgr->LoadAsset(AssetType::UIPrefab, "win",
                      [&](M_Core::Asset* a) { again = a->GetAsset() != nullptr; });
    EXPECT_TRUE(again) << "a released record loads again";
}

TEST_F(ResMgrTest, UnloadDoesNothingWhileWaitingOrLoading) {
    AddBundle(AssetType::Audio, "a", {Clip("a")});
    AddBundle(AssetType::Audio, "b", {Clip("b")});
    Register();
    bool bDone = false;
    resMgr->LoadAsset(AssetType::Audio, "a", {}, true);
    resMgr->LoadAsset(
        AssetType::Audio, "b", [&](M_Core::Asset*) { bDone = true; }, true);
    // "a" is being loaded and "b" is waiting behind it, so the two calls cover both pending
    // states. Neither may lose its place or its callback.
    resMgr->UnloadAsset(AssetType::Audio, "a");
    resMgr->UnloadAsset(AssetType::Audio, "b");
    EXPECT_EQ(Status(AssetType::Audio, "a"), AssetStatus::Loading);
    EXPECT_EQ(Status(AssetType::Audio, "b"), AssetStatus::Waiting);
    StepUntil([&] { return bDone; });
}

// "one" needs "two" and "two" needs "one". Queuing has to notice a record it has already visited,
// or it would never end, and both bundles must still load.
TEST_F(ResMgrTest, ADependencyLoopInAManifestEndsInsteadOfRecursing) {
    AddBundle(AssetType::Lua, "one", {Text("a.lua")}, {AssetName(AssetType::Lua, "two")});
    AddBundle(AssetType::Lua, "two", {Text("b.lua")}, {AssetName(AssetType::Lua, "one")});
    Register();
    bool done = false;
    resMgr->LoadAsset(
        AssetType::Lua, "one", [&](M_Core::Asset*) { done = true; }, true);
    StepUntil([&] { return done; });
    EXPECT_EQ(Status(AssetType::Lua, "two"), AssetStatus::Loaded);
}

TEST_F(ResMgrTest, AManifestHashThatNamesNoFileIsReportedAndTheLoadCompletes) {
    // The three values are an empty hash, one with folder steps in it and a bare parent folder.
    // None may be turned into a path to open.
    for (const char* hash : {"", "../../../etc/passwd", ".."}) {
        SCOPED_TRACE(hash);
        // Starts from an empty manifest each round, so that the entry added below is the only one
        // in it.
        manifest = {};
        M_Core::AssetInfo info;
        // The hash length makes each name different: clip0, clip19 and clip2. A repeated name
        // would find the record from an earlier round, which keeps its old information.
        info.assetName = AssetName(AssetType::Audio, std::string("clip") + std::to_string(std::strlen(hash)));
        info.hash = hash;
        manifest.infoList.push_back(info);
        Register();
        // Lines from the previous round are dropped, so the count of 1 below belongs to this hash.
        errors.clear();
        bool done = false;
        resMgr->LoadAsset(info.assetName.type, info.assetName.name, [&](M_Core::Asset*) { done = true; }, true);
        StepUntil([&] { return done; });
        EXPECT_EQ(CountErrors("the hash \"" + std::string(hash) + "\", which names no bundle file"), 1);
        // The load counts as complete for the caller, but the record holds no bundle.
        EXPECT_EQ(Record(info.assetName.type, info.assetName.name)->Bundle(), nullptr);
    }
}

TEST_F(ResMgrTest, ADependencyChainOfAnyLengthIsQueuedDeepestFirstWithoutRecursing) {
    // A walk that called itself once per dependency would need 100000 nested calls here and could
    // run out of stack.
    const int n = 100000;  // each UIPrefab "p<i>" needs "p<i+1>"
    for (int i = 0; i < n; ++i) {
        std::vector<AssetName> deps;
        // The last bundle has no dependency, which ends the chain.
        if (i + 1 < n) deps.push_back(AssetName(AssetType::UIPrefab, "p" + std::to_string(i + 1)));
        WriteBundleFile(AssetType::UIPrefab, "p" + std::to_string(i), "", std::move(deps), false);
    }
    Register();
    resMgr->LoadAsset(AssetType::UIPrefab, "p0", {}, true);
    // Nothing is stepped, so this checks the queue alone. The single request for p0 queues the
    // whole chain, from p99999 at the front to p0 at the back.
    ASSERT_EQ(resMgr->assetLoadAsyncQuque.size(), size_t(n));
    EXPECT_EQ(resMgr->assetLoadAsyncQuque.front(), Record(AssetType::UIPrefab, "p" + std::to_string(n - 1)));
    EXPECT_EQ(resMgr->assetLoadAsyncQuque.back(), Record(AssetType::UIPrefab, "p0"));
}

TEST_F(ResMgrTest, PatchManifestReportsOnlyBundlesThePatchFolderLacks) {
    // The process id keeps test runs going on at the same time out of each other's folder.
    std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("tw-res-patch-" + std::to_string(::getpid()));
    std::filesystem::create_directories(data / "bundles");
    tw::Application::SetPersistentDataPath(data.string());
    M_Core::AssetManifest patch;
    for (auto [name, size] : {std::pair{"have", 10}, std::pair{"need", 20}, std::pair{"also", 5}}) {
        M_Core::AssetInfo info;
        info.assetName = AssetName(AssetType::Audio, name);
        // The upper-case P shows that file names are lower-cased: "P_have" is looked for as
        // "p_have.kelpo3d".
        info.hash = std::string("P_") + name;
        info.size = size;
        patch.infoList.push_back(info);
    }
    // The unnamed stream is closed at the end of this statement, so the file is on disk before the
    // patch manifest is read.
    std::ofstream(data / "bundles" / AssetURL::GetAssetFullName("P_have")) << "x";
    std::vector<std::shared_ptr<M_Core::AssetInfo>> missing;
    // Starts above zero to show that sizes are added to the caller's total: 100 + 20 + 5 = 125.
    // The 10 of "have" is not counted, since its file is present.
    int64_t total = 100;
    resMgr->InitPatchManifest(&patch, missing, total);
    ASSERT_EQ(missing.size(), 2u);
    EXPECT_EQ(missing[0]->assetName.name, "need");
    EXPECT_EQ(missing[1]->assetName.name, "also");
    EXPECT_EQ(total, 125);
    auto info = resMgr->GetAssetInfo(AssetType::Audio, "have");
    EXPECT_TRUE(info->isPatch);
    EXPECT_EQ(info->loadPath, data.string() + "/bundles/p_have.kelpo3d");
    // A null manifest is accepted and leaves the list of missing bundles as it was.
    resMgr->InitPatchManifest(nullptr, missing, total);
    EXPECT_EQ(missing.size(), 2u);
    std::filesystem::remove_all(data);
}

}  // namespace
