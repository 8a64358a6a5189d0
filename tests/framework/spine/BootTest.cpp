/*
 * Boots the framework in a tw::Runtime and checks what start-up leaves in the _G slots, the screen
 * settings, the scene tree and the log. Most tests build a Boot object off-scene, give it its
 * components and then add it to the active scene, which is the step that starts everything. The
 * fixture keeps the log text in lines, so a test can count messages as well as inspect objects.
 * Since _G, AppMain, Log and tw::Screen are process-wide, state is reset around the tests.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "framework/app/AppEnter.h"
#include "framework/app/AppMain.h"
#include "engine/core/ModuleRegistry.h"
#include "framework/core/G.h"
#include "framework/core/LogicSetting.h"
#include "framework/app/Managers.h"
#include "framework/core/Log.h"
#include "framework/core/Util.h"

using namespace M_Component;

namespace {

// A test fixture scene: Boot (LogicSetting + AppEnter), MgrRoot, UIRoot.
class BootTest : public ::testing::Test {
protected:
    void SetUp() override {
        tw::ModuleRegistry::Instance().RegisterKinds();
        _G::Reset();
        M_Logic::AppMain::DestroyInstance();
        tw::Screen::Reset();
        Log::Reset();
        tw::EngineLog::SetEcho(false);
        // Subscribing comes after the resets, so lines starts with what the test itself causes.
        // The callback holds this, which is why TearDown has to unsubscribe before the fixture
        // goes away.
        sub = tw::EngineLog::Subscribe([this](const tw::LogMessage& m) { lines.push_back(m.text); });
    }
    // Runs while rt and its scene objects still exist, so the globals are let go before the
    // objects they may refer to are destroyed.
    void TearDown() override {
        tw::EngineLog::Unsubscribe(sub);
        tw::EngineLog::SetEcho(true);
        _G::Reset();
        M_Logic::AppMain::DestroyInstance();
        Log::Reset();
    }
    // Builds the usual boot scene and returns the settings component as a borrowed pointer; the
    // scene owns it once AddRoot has taken the object. All settings must be filled in before
    // AddRoot, because the boot reads them during that call.
    LogicSetting* Boot(bool horizontal, bool showLog) {
        auto& scene = rt.ActiveScene();
        mgrRoot = scene.CreateObject("MgrRoot");
        uiRoot = scene.CreateObject("UIRoot");
        auto boot = std::make_unique<tw::SceneObject>("Boot");
        auto* s = boot->AddComponent<LogicSetting>();
        s->mgrRoot = mgrRoot;
        s->uiRoot = uiRoot;
        s->isHorizontalScreen = horizontal;
        s->showLogEnable = showLog;
        // These values differ from the component's defaults (debugMode true, frameRate 60), so
        // finding them applied later proves that they were read from here.
        s->debugMode = false;
        s->frameRate = 30;
        s->screenSize = {800, 600};
        boot->AddComponent<AppEnter>();
        scene.AddRoot(std::move(boot));  // AppEnter's creation step runs here
        return s;
    }
    tw::Runtime rt;
    tw::SceneObject* mgrRoot = nullptr;
    tw::SceneObject* uiRoot = nullptr;
    std::vector<std::string> lines;
    int sub = 0;
};

// Counts the entries that contain needle, not its occurrences: a line holding it twice adds 1. An
// empty needle would match every line.
int CountLines(const std::vector<std::string>& lines, const std::string& needle) {
    int n = 0;
    for (auto& l : lines) n += l.find(needle) != std::string::npos;
    return n;
}
}  // namespace

TEST_F(BootTest, SettingsAppliedAndFourteenManagersCreatedInOrder) {
    Boot(true, true);
    EXPECT_TRUE(_G::setting);
    EXPECT_NE(_G::appMain, nullptr);
    EXPECT_FALSE(Util::debugMode);
    EXPECT_EQ(tw::Application::TargetFrameRate(), 30);
    EXPECT_EQ(tw::Screen::SleepTimeout(), tw::Screen::kNeverSleep);
    EXPECT_EQ(tw::Screen::Width(), 800);
    EXPECT_EQ(tw::Screen::Height(), 600);

    // The order matters as well as the names: child i of the manager root must be the i-th
    // manager, and each child carries a component of its own name.
    std::vector<std::string> expected = {"ResMgr",      "SceneMgr", "WebMgr",   "AudioMgr",  "SocketMgr",
                                         "LayerMgr",    "EventMgr", "LanguageMgr", "GameMgr", "LuaMgr",
                                         "TweenMgr",    "PrefabMgr", "WWWMgr",  "LoaderMgr"};
    // Fatal on a mismatch, because the loop and the lookups of children 0 and 13 below index by
    // this size.
    ASSERT_EQ(mgrRoot->ChildCount(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(mgrRoot->Child(i)->Name(), expected[i]);
        EXPECT_NE(mgrRoot->Child(i)->GetComponentByName(expected[i]), nullptr);
    }
    // The first and last slots are compared by address, which ties the global to the very
    // component under the root and not to a second instance.
    EXPECT_EQ(_G::resMgr.Get(), mgrRoot->Child(0)->GetComponent<M_Logic::ResMgr>());
    EXPECT_EQ(_G::loaderMgr.Get(), mgrRoot->Child(13)->GetComponent<M_Logic::LoaderMgr>());
    EXPECT_TRUE(_G::netMgr && _G::layerMgr && _G::luaMgr && _G::evtMgr && _G::wwwMgr && _G::gameMgr);
    EXPECT_EQ(CountLines(lines, "Screen Width = [800], Screen Height = [600]"), 1);
}

// Drives AppMain::DoInit directly, without a scene or AppEnter. A horizontal screen gives
// AutoRotation limited to the two landscape sides; otherwise the orientation is Portrait and both
// portrait flags are on.
TEST_F(BootTest, OrientationRulesFollowTheScreenSetting) {
    struct Case {
        bool horizontal;
        tw::ScreenOrientation orientation;
        bool left, right, portrait, upsideDown;
    };
    for (auto c : {Case{true, tw::ScreenOrientation::AutoRotation, true, true, false, false},
                   Case{false, tw::ScreenOrientation::Portrait, false, false, true, true}}) {
        // Clears the flags set by the previous case, so that the portrait case can't pass or fail
        // on landscape leftovers.
        tw::Screen::Reset();
        M_Component::LogicSetting s;
        s.isHorizontalScreen = c.horizontal;
        _G::setting = tw::Ref<LogicSetting>();
        // Apply through a fresh application object on its own settings.
        auto holder = std::make_unique<tw::SceneObject>("S");
        // The holder owns this component and outlives app within the iteration, so the settings
        // stay valid for the whole of DoInit.
        auto* setting = holder->AddComponent<LogicSetting>();
        setting->isHorizontalScreen = c.horizontal;
        _G::setting = tw::Ref<LogicSetting>(setting);
        M_Logic::AppMain app;
        app.DoInit();
        EXPECT_EQ(tw::Screen::Orientation(), c.orientation);
        EXPECT_EQ(tw::Screen::autorotateToLandscapeLeft, c.left);
        EXPECT_EQ(tw::Screen::autorotateToLandscapeRight, c.right);
        EXPECT_EQ(tw::Screen::autorotateToPortrait, c.portrait);
        EXPECT_EQ(tw::Screen::autorotateToPortraitUpsideDown, c.upsideDown);
    }
}

// Counterpart of the showLog case above: the same boot with logging off. Searching for the prefix
// alone catches the line whatever size it would report.
TEST_F(BootTest, ScreenLineOnlyWhenShowLogIsOn) {
    Boot(true, false);
    EXPECT_EQ(CountLines(lines, "Screen Width"), 0);
}

namespace {
// Kept outside the command because registration takes a class, not an object, so the test holds no
// instance to ask. The test that uses it sets it to zero first.
int checkVersionSends = 0;
// A second command answering "CheckVersion" counts the sends.
struct CountChecks : M_Core::BaseCommand {
    void OnInit() override {
        AddExecute(M_Core::MessageName::CHECK_VERSION, [](const M_Core::MessagePtr&) { ++checkVersionSends; });
    }
};

// Adopted in place of ResMgr (first in the order) and LoaderMgr (last): records what its init
// hook sees.
std::vector<std::string> initOrder;
// Starts false and is set only by the ResMgr probe, so true means that the hook ran and found
// _G::appMain null.
bool appMainWasEmptyDuringInit = false;
// Derives from the real manager so that it can stand in its place. It doesn't call the base hook,
// so ResMgr's own init work is skipped in this boot.
struct ProbeResMgr : M_Logic::ResMgr {
    void __OnInit() override {
        initOrder.push_back("ResMgr");
        appMainWasEmptyDuringInit = _G::appMain == nullptr;
    }
};
struct ProbeLoaderMgr : M_Logic::LoaderMgr {
    // The 14 is a marker, not a count: the entry reads "LoaderMgr:14" if the slot was filled when
    // the hook ran and "LoaderMgr:0" if it was empty.
    void __OnInit() override { initOrder.push_back("LoaderMgr:" + std::to_string(_G::loaderMgr ? 14 : 0)); }
};
}  // namespace

TEST_F(BootTest, CheckVersionSentOnceOnTheFirstFrame) {
    Boot(true, true);
    checkVersionSends = 0;
    // Possible only after Boot, which sets _G::appMain. A message sent during Boot would therefore
    // be missed and leave the count at 0 after the first step, so the 1 below places the send
    // inside a frame.
    _G::appMain->Driver()->RegisterCommand(M_Core::MessageName::CHECK_VERSION, M_Core::CommandType::Of<CountChecks>());
    EXPECT_EQ(checkVersionSends, 0);  // not at creation
    rt.Step(0.016f);
    EXPECT_EQ(checkVersionSends, 1);
    // Two further frames leave the count at 1, which rules out a send per frame.
    rt.Step(0.016f);
    rt.Step(0.016f);
    EXPECT_EQ(checkVersionSends, 1);
}

// AppEnter adds a LogicSetting with default values when it finds none. Those defaults have no
// mgrRoot, so the boot goes on to the second message and makes no manager; both lines are
// expected, once each.
TEST_F(BootTest, MissingSettingsComponentIsAddedAndNoManagerIsMade) {
    auto boot = std::make_unique<tw::SceneObject>("Boot");
    boot->AddComponent<AppEnter>();
    auto* raw = rt.ActiveScene().AddRoot(std::move(boot));
    auto* setting = raw->GetComponent<LogicSetting>();
    ASSERT_NE(setting, nullptr);
    EXPECT_EQ(_G::setting.Get(), setting);
    EXPECT_TRUE(setting->debugMode);
    EXPECT_EQ(setting->frameRate, 60);
    EXPECT_FALSE(_G::resMgr);
    EXPECT_FALSE(_G::loaderMgr);
    EXPECT_EQ(CountLines(lines, "AppEnter: 'Boot' carries no M_Component.LogicSetting"), 1);
    EXPECT_EQ(CountLines(lines, "LogicDriver: the LogicSetting on 'Boot' has no mgrRoot"), 1);
}

// Here the component exists but its mgrRoot is left null, so only the second of the two messages
// may appear.
TEST_F(BootTest, SettingsWithoutAManagerRootStopTheStartUpSayingSo) {
    auto boot = std::make_unique<tw::SceneObject>("Boot");
    boot->AddComponent<LogicSetting>();
    boot->AddComponent<AppEnter>();
    rt.ActiveScene().AddRoot(std::move(boot));
    EXPECT_FALSE(_G::resMgr);
    EXPECT_EQ(CountLines(lines, "the LogicSetting on 'Boot' has no mgrRoot"), 1);
    EXPECT_EQ(CountLines(lines, "carries no M_Component.LogicSetting"), 0);
}

TEST_F(BootTest, InitHooksRunAfterAllRegistrationsWhileAppMainIsStillEmpty) {
    // Both probes write to globals, so they are cleared before the boot.
    initOrder.clear();
    appMainWasEmptyDuringInit = false;
    auto& scene = rt.ActiveScene();
    auto* root = scene.CreateObject("MgrRoot");
    // The child's name is what registration looks for, and the probe passes as a ResMgr by
    // inheritance. With two objects placed here, the boot adds the other twelve to reach 14.
    root->CreateChild("ResMgr")->AddComponent<ProbeResMgr>();
    root->CreateChild("LoaderMgr")->AddComponent<ProbeLoaderMgr>();
    auto boot = std::make_unique<tw::SceneObject>("Boot");
    boot->AddComponent<LogicSetting>()->mgrRoot = root;
    boot->AddComponent<AppEnter>();
    scene.AddRoot(std::move(boot));
    // All fourteen were registered (LoaderMgr, the last, was in its slot) before the first hook.
    EXPECT_EQ(initOrder, (std::vector<std::string>{"ResMgr", "LoaderMgr:14"}));
    EXPECT_TRUE(appMainWasEmptyDuringInit);
    EXPECT_NE(_G::appMain, nullptr);
    EXPECT_EQ(root->ChildCount(), 14u);  // the two placed objects were adopted, not doubled
}
