// The start-up check end to end: a package made by the packer from a small source tree, the
// framework booted on it in a running runtime, and the version command's reply to the driver.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "framework/app/AppEnter.h"
#include "framework/app/AppMain.h"
#include "engine/core/ModuleRegistry.h"
#include "framework/core/G.h"
#include "framework/app/LogicDriver.h"
#include "framework/core/LogicSetting.h"
#include "framework/app/Managers.h"
#include "framework/core/CommandType.h"
#include "framework/core/Log.h"
#include "tools/pack/lib/Packer.h"

namespace fs = std::filesystem;
using M_Core::AssetStatus;
using M_Core::AssetType;

namespace {

// Parent directories are created first because an output stream does not create them. Binary mode
// keeps the bytes as given. The stream is a temporary, so the file is flushed and closed before
// the function returns, and an existing file is replaced, which is how tests overwrite files that
// the packer has already written.
void WriteFile(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// The update box's template, shown by VersionCommand::__InitVersionView.
class VersionViewProbe : public M_Logic::VersionCommand {
public:
    // Forwards to the command's own initialisation so that a test can run it directly, without the
    // driver. It is called before ShowVersionView.
    void Init() { __Init(); }
    void ShowVersionView() { __InitVersionView(); }
};

// Gives each test its own source tree, packed into its own package, and process-wide framework
// state that has been reset. A test may edit the packed files under Bundles() before it calls
// Boot(), then steps frames with Run() and compares what the wrapped reply handler recorded with
// what the log subscription collected.
class StartupCheckTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The counter separates the tests of one process and the process id separates test
        // processes running at the same time, so no two of them share a directory.
        static std::atomic<int> counter{0};
        root = fs::temp_directory_path() /
               ("tw-startup-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        fs::remove_all(root);
        const fs::path src = root / "src";
        WriteFile(src / "package.json", R"({"name": "startup", "scenes": [], "settings": {}})");
        WriteFile(
            src / "app.json",
            R"({"name": "startup", "platform": "Android", "channel": "dev", "tag": "main", "version": "1.2.3"})");
        // Two scripts are packed, which is the number the reply test expects in the "lua64" asset.
        WriteFile(src / "BundleResources/Lua/lua_main.lua", "function Main() end\n");
        WriteFile(src / "BundleResources/Lua/game.lua", "Game = {}\n");
        // The language manager reads the settings' language at initialisation.
        WriteFile(src / "Resources/Language/zhCN.json", R"({"name": "简体中文", "info": []})");
        // These names must match the audio entries of VersionCommand::PreloadList(), otherwise
        // their preloads would have nothing to load.
        for (auto name : {"music_01", "music_02"})
            WriteFile(
                src / "BundleResources/Audio" / (std::string(name) + ".tone.json"),
                R"({"rate": 8000, "channels": 1, "notes": [{"hz": 440, "seconds": 0.05, "volume": 0.5}]})");
        WriteFile(src / "BundleResources/UI/Prefab/View_Version.prefab",
                  R"({"name": "View_Version", "components": [{"type": "M_Component.UIElements"}]})");
        tw::pack::PackOptions options;
        options.source = src;
        // Sets the packer's output and the fixture's package path together, so Bundles() and the
        // data path refer to the directory that was packed.
        options.out = package = root / "package";
        auto result = tw::pack::Pack(options);
        // A failed pack leaves SetUp here. GoogleTest then skips the test body but still runs
        // TearDown.
        ASSERT_TRUE(result.ok) << (result.errors.empty() ? "" : result.errors.front());

        tw::ModuleRegistry::Instance().RegisterKinds();
        // These hold state for the whole process, so they are reset before the test as well as
        // after it; a boot must not find managers from another test.
        _G::Reset();
        M_Logic::AppMain::DestroyInstance();
        Log::Reset();
        tw::EngineLog::SetMainThread();
        tw::EngineLog::SetEcho(false);
        // Keeps errors and exceptions and drops other kinds, so the size of errors can be compared
        // with an exact number. The callback captures this and therefore has to be removed before
        // the fixture is destroyed.
        sub = tw::EngineLog::Subscribe([this](const tw::LogMessage& m) {
            if (m.kind == tw::LogKind::Error || m.kind == tw::LogKind::Exception) errors.push_back(m.text);
        });
        tw::Application::SetDataPath(package.string());
    }
    void TearDown() override {
        // Unsubscribing comes first, so nothing logged by the resets below is added to errors.
        tw::EngineLog::Unsubscribe(sub);
        tw::EngineLog::SetEcho(true);
        _G::Reset();
        M_Logic::AppMain::DestroyInstance();
        Log::Reset();
        tw::Application::Reset();
        // With an error code, a directory that can't be removed does not throw out of TearDown.
        std::error_code ec;
        fs::remove_all(root, ec);
    }

    fs::path Bundles() const { return package / "assets/bundles"; }

    // Boots the framework on the package; the driver's end-of-check handler is wrapped so the test
    // sees when it runs and what was loaded by then.
    void Boot() {
        auto& scene = rt.ActiveScene();
        uiRoot = scene.CreateObject("UIRoot");
        auto* mgrRoot = scene.CreateObject("MgrRoot");
        // The object is put together outside the scene and added last, so the roots, the error log
        // switch and the Lua mode are already set when AddRoot starts the framework. The check on
        // _G::appMain right after it relies on the start happening within that call.
        auto boot = std::make_unique<tw::SceneObject>("Boot");
        auto* setting = boot->AddComponent<M_Component::LogicSetting>();
        setting->mgrRoot = mgrRoot;
        setting->uiRoot = uiRoot;
        setting->errorLogEnable = true;
        setting->luaBundleMode = true;  // scripts from the preloaded "lua64"
        boot->AddComponent<M_Component::AppEnter>();
        scene.AddRoot(std::move(boot));
        ASSERT_NE(_G::appMain, nullptr);
        M_Logic::LogicDriver* driver = _G::appMain->Driver();
        // The handler records its snapshot before it passes the message on, because
        // EndCheckVersion continues the start-up and the UI layers appear after it. Without that
        // call the boot would stop at the reply.
        driver->RegisterCommand(M_Core::MessageName::CHECK_VERSION,
                                M_Core::CommandType::Of<M_Logic::VersionCommand>(),
                                [this, driver](const M_Core::MessagePtr& msg) {
                                    // A count rather than a flag, so a second reply would show as
                                    // 2.
                                    ++handled;
                                    for (auto& e : M_Logic::VersionCommand::PreloadList())
                                        statusAtReply[e.name] = Status(e.type, e.name);
                                    layersBeforeReply = uiRoot->ChildCount();
                                    // A copy, so errors logged later in the start-up are not
                                    // counted against the check.
                                    errorsAtReply = errors;
                                    driver->EndCheckVersion(msg);
                                });
    }

    AssetStatus Status(AssetType type, const std::string& name) const {
        // A missing manager and an unknown asset both read as Unload, which lets Run() poll from
        // the first frame, before the framework has created either.
        if (!_G::resMgr) return AssetStatus::Unload;
        auto it = _G::resMgr->assetDict.find(M_Core::AssetName(type, name));
        return it == _G::resMgr->assetDict.end() ? AssetStatus::Unload : it->second->assetStatus;
    }

    // Steps frames (the asset worker reads on its own thread) until done() or the limit; notes the
    // first frame at which each preload bundle was loaded.
    void Run(const std::function<bool()>& done, int maxFrames) {
        // done() is tested before each step, so a condition that already holds steps no frame. The
        // limit keeps a reply that never comes from hanging the test: 3000 frames are 48 seconds
        // of game time but little more than the sleeps in real time.
        for (int frame = 1; frame <= maxFrames && !done(); ++frame) {
            rt.Step(0.016f);
            for (auto& e : M_Logic::VersionCommand::PreloadList())
                if (!loadedAt.count(e.name) && Status(e.type, e.name) == AssetStatus::Loaded)
                    loadedAt[e.name] = frame;
            // Step advances simulated time only; the sleep gives the worker thread real time to
            // finish its reads.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    int CountErrors(const std::string& needle) const {
        int n = 0;
        // Adds 1 for a line that contains the text, however often the text occurs in it.
        for (auto& line : errors) n += line.find(needle) != std::string::npos;
        return n;
    }

    fs::path root, package;
    tw::Runtime rt;
    tw::SceneObject* uiRoot = nullptr;
    int handled = 0;
    size_t layersBeforeReply = 0;
    std::map<std::string, AssetStatus> statusAtReply;
    std::map<std::string, int> loadedAt;
    // Declared after rt and so destroyed before it. The subscription that writes here must already
    // be gone by then, which TearDown sees to.
    std::vector<std::string> errors;
    std::vector<std::string> errorsAtReply;
    int sub = 0;
};

TEST_F(StartupCheckTest, TheCheckRepliesOnceAfterTheThreePreloadsInOrder) {
    Boot();
    rt.Step(0.016f);
    EXPECT_EQ(handled, 0) << "the check reads its files over frames";
    Run([&] { return handled > 0; }, 3000);
    // Thirty more frames give a second reply the chance to arrive, and let the start-up go on to
    // create its layers.
    for (int i = 0; i < 30; ++i) rt.Step(0.016f);

    ASSERT_EQ(handled, 1);
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // vector.
    EXPECT_TRUE(errorsAtReply.empty()) << errorsAtReply.front();
    for (auto name : {"lua64", "music_01", "music_02"})
        EXPECT_EQ(statusAtReply[name], AssetStatus::Loaded) << name;
    // Not a strict comparison: Run() samples once per step, so two bundles that finish within one
    // step get the same frame number.
    EXPECT_LE(loadedAt["lua64"], loadedAt["music_01"]);
    EXPECT_LE(loadedAt["music_01"], loadedAt["music_02"]);

    auto* command = dynamic_cast<M_Logic::VersionCommand*>(
        _G::appMain->Driver()->Commands().GetCommand(M_Core::CommandType::Of<M_Logic::VersionCommand>()));
    ASSERT_NE(command, nullptr);
    ASSERT_TRUE(command->appData().has_value());
    EXPECT_EQ(command->appData()->Name, "startup");
    auto lua = _G::resMgr->assetDict.at(M_Core::AssetName(AssetType::Lua, "lua64"))->GetAssets();
    ASSERT_TRUE(lua.has_value()) << "the script list is filled for the Lua start-up";
    EXPECT_EQ(lua->size(), 2u);

    EXPECT_EQ(layersBeforeReply, 0u) << "no UI layer exists before the reply";
    for (auto name : {"layer_0", "layer_1", "layer_2", "layer_3", "layer_4"})
        EXPECT_NE(uiRoot->Find(name), nullptr) << name;
}

struct StopCase {
    // Also becomes the generated test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* what;
    const char* file;
    const char* content;  // null: the file is removed
    const char* logged;   // a text the one error line holds
};

class StartupStopTest : public StartupCheckTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(StartupStopTest, AnUnreadableEmptyOrInvalidBuiltInFileStopsTheCheckWithTheReason) {
    const StopCase& c = GetParam();
    // Null and "" are different cases: "" is a valid pointer and leaves an empty file in place.
    // The change is made after packing and before Boot(), so the check meets the altered file.
    if (c.content) {
        WriteFile(Bundles() / c.file, c.content);
    } else {
        fs::remove(Bundles() / c.file);
    }
    Boot();
    // The condition never holds, so all 60 frames run and a late reply or a second error would be
    // noticed.
    Run([] { return false; }, 60);
    EXPECT_EQ(handled, 0);
    EXPECT_TRUE(loadedAt.empty()) << "nothing was preloaded";
    EXPECT_EQ(uiRoot->ChildCount(), 0u) << "no layers";
    ASSERT_EQ(errors.size(), 1u) << (errors.empty() ? "" : errors.back());
    EXPECT_NE(errors[0].find(c.logged), std::string::npos) << errors[0];
}

// Missing and empty files are reported by file name, while invalid JSON is reported under the name
// of the reader that parses it. The last argument names the tests, so the first one ends in
// "/AppTxtMissing".
INSTANTIATE_TEST_SUITE_P(
    BuiltInFiles, StartupStopTest,
    ::testing::Values(StopCase{"AppTxtMissing", "app.txt", nullptr, "app.txt"},
                      StopCase{"AppTxtEmpty", "app.txt", "", "app.txt"},
                      StopCase{"AppTxtInvalid", "app.txt", "[1, 2", "AppSolidData.Read"},
                      StopCase{"ManifestMissing", "manifest.json", nullptr, "manifest.json"},
                      StopCase{"ManifestEmpty", "manifest.json", "", "manifest.json"},
                      StopCase{"ManifestInvalid", "manifest.json", "{\"infoList\": [", "AssetManifest.Read"}),
    [](const ::testing::TestParamInfo<StopCase>& info) { return std::string(info.param.what); });

TEST_F(StartupCheckTest, AManifestWithoutEntriesStillRepliesAfterOneErrorPerPreload) {
    // This manifest parses, unlike the invalid one among the stop cases. It merely lists no
    // assets, so the check goes on and each preload fails by itself.
    WriteFile(Bundles() / "manifest.json", R"({"infoList": []})");
    Boot();
    Run([&] { return handled > 0; }, 600);
    EXPECT_EQ(handled, 1);
    for (auto text : {"(Lua, lua64)", "(Audio, music_01)", "(Audio, music_02)"})
        EXPECT_EQ(CountErrors(std::string("Load Asset Error: Asset is not Exist: ") + text), 1) << text;
    // Together with the one match for each text above, a total of three means nothing else had
    // been logged as an error by the reply.
    EXPECT_EQ(errorsAtReply.size(), 3u);
}

TEST_F(StartupCheckTest, LocalLoadPathsAndTheUpdateBoxMadeOnce) {
    EXPECT_EQ(M_Logic::VersionCommand::GetLocalLoadPath("jar:file:///p.zip!/assets/bundles/app.txt"),
              "jar:file:///p.zip!/assets/bundles/app.txt");
    // The prefix has two slashes and the absolute path brings the third. An address that already
    // has a scheme, as above, comes back unchanged.
    EXPECT_EQ(M_Logic::VersionCommand::GetLocalLoadPath("/data/app.txt"), "file:///data/app.txt");

    Boot();
    Run([&] { return handled > 0; }, 3000);
    ASSERT_EQ(handled, 1);
    // Drops what the boot logged, so the final check covers the update box alone.
    errors.clear();
    // A separate command from the one the driver ran. It still needs the boot, which creates the
    // layer manager used below.
    VersionViewProbe probe;
    probe.Init();
    probe.ShowVersionView();
    M_Logic::VersionView* view = probe.UIVersion();
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->UIPrefab(), nullptr) << (errors.empty() ? "" : errors.front());
    tw::SceneObject* top = _G::layerMgr->GetTopLayer();
    EXPECT_EQ(view->UIRoot()->Parent(), top);
    // Hidden by hand so that the second call has something to undo; otherwise the visibility check
    // would pass even if that call did nothing.
    view->UIPrefab()->SetActive(false);

    probe.ShowVersionView();
    EXPECT_EQ(probe.UIVersion(), view) << "one box";
    EXPECT_EQ(top->ChildCount(), 1u);
    EXPECT_TRUE(view->UIPrefab()->ActiveSelf()) << "made visible again";
    EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
