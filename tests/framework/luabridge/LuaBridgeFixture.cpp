/*
 * Packs a private copy of the fixture game, starts the framework on the result in a real runtime
 * and lets tests run Lua and step frames. The constructor prepares the folders; Boot then packs,
 * starts the managers, loads the Lua bundle and ends the version check, after which a Lua state
 * exists. Sources must therefore be changed before Boot. Logged errors are collected all along,
 * and the script helpers use them to judge a run. Much of the state is global to the process, so
 * the destructor resets it for the next test.
 */
#include "LuaBridgeFixture.h"

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>

#include "engine/assets/Resources.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/core/ModuleRegistry.h"
#include "framework/core/G.h"
#include "framework/core/LogicSetting.h"
#include "framework/core/Log.h"
#include "framework/luabridge/LuaMgr.h"
#include "framework/resources/ResMgr.h"
#include "framework/update/records/AssetManifest.h"
#include "tools/pack/lib/Packer.h"

namespace fs = std::filesystem;

namespace twtest {

LogLines::LogLines() {
    tw::EngineLog::SetMainThread();
    tw::EngineLog::SetEcho(false);
    _id = tw::EngineLog::Subscribe([this](const tw::LogMessage& m) {
        // Everything that is not an error or an exception, warnings included, lands in infos.
        bool error = m.kind == tw::LogKind::Error || m.kind == tw::LogKind::Exception;
        (error ? errors : infos).push_back(m.text);
    });
}

LogLines::~LogLines() {
    tw::EngineLog::Unsubscribe(_id);
    tw::EngineLog::SetEcho(true);
}

// Counts matching lines in both lists, so an expected message is found whatever its kind.
size_t LogLines::Count(const std::string& text) const {
    size_t n = 0;
    for (auto& line : errors) n += line.find(text) != std::string::npos;
    for (auto& line : infos) n += line.find(text) != std::string::npos;
    return n;
}

// Gives the errors only; it serves as the explanation printed with a failed assertion.
std::string LogLines::All() const {
    std::string out;
    for (auto& line : errors) out += "[error] " + line + "\n";
    return out;
}

LuaBridgeTest::LuaBridgeTest() {
    // The counter separates fixtures within one process and the process id separates processes:
    // the first folder ends in "-0", the next in "-1".
    static std::atomic<int> counter{0};
    _root = fs::temp_directory_path() /
            ("tw-luabridge-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    fs::remove_all(_root);
    _source = _root / "src";
    fs::create_directories(_root / "data");
    // Works on a copy, so WriteSource never touches the game folder the tests share.
    fs::copy(TW_LUABRIDGE_GAME_DIR, _source, fs::copy_options::recursive);
}

LuaBridgeTest::~LuaBridgeTest() {
    // The runtime goes first, so its components are destroyed while the driver and the globals
    // still exist.
    _runtime.reset();
    _driver.reset();
    _G::Reset();
    tw::Resources::UnloadAll();
    tw::Application::Reset();
    M_Logic::LuaClientEx::BundleMode = false;
    std::error_code ec;
    // The error_code form keeps a folder that cannot be removed from throwing out of the
    // destructor.
    fs::remove_all(_root, ec);
}

// Takes effect only before the boot, because packing reads this folder once.
void LuaBridgeTest::WriteSource(const std::string& relative, const std::string& text) const {
    fs::path file = _source / relative;
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

void LuaBridgeTest::WriteData(const std::string& relative, const std::string& text) const {
    fs::path file = _root / "data" / relative;
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// The assertions return from this function alone, so a caller has to check for a fatal failure
// before going on.
void LuaBridgeTest::BootFramework(bool bundleMode) {
    tw::pack::PackOptions options;
    options.source = _source;
    options.out = _root / "pkg";
    tw::pack::PackResult packed = tw::pack::Pack(options);
    ASSERT_TRUE(packed.ok) << (packed.errors.empty() ? "" : packed.errors.front());

    tw::Application::SetDataPath(PackageDir());
    tw::Application::SetPersistentDataPath(DataDir());
    tw::ModuleRegistry::Instance().RegisterKinds();

    _runtime = std::make_unique<tw::Runtime>();
    auto scene = std::make_unique<tw::Scene>("boot", 0);
    tw::SceneObject* boot = scene->CreateObject("Boot");
    tw::SceneObject* mgrRoot = scene->CreateObject("MgrRoot");
    tw::SceneObject* uiRoot = scene->CreateObject("UIRoot");
    _runtime->AddScene(std::move(scene), tw::LoadSceneMode::Single);
    auto* setting = boot->AddComponent<M_Component::LogicSetting>();
    setting->luaBundleMode = bundleMode;
    setting->mgrRoot = mgrRoot;
    setting->uiRoot = uiRoot;
    // The globals must know the setting before DoInit, which starts the managers.
    _G::setting = setting;

    _driver = std::make_unique<M_Logic::LogicDriver>();
    _driver->DoInit();
    ASSERT_TRUE(_G::resMgr && _G::luaMgr && _G::prefabMgr && _G::layerMgr);

    std::ifstream in(fs::path(PackageDir()) / "assets/bundles/manifest.json", std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto manifest = M_Core::AssetManifest::Read(text);
    ASSERT_TRUE(manifest.has_value());
    _G::resMgr->InitLocalManifest(&*manifest);

    // As the start-up check does: the Lua bundle is read across frames, which fills its list.
    bool loaded = false;
    _G::resMgr->LoadAsset(
        M_Core::AssetType::Lua, "lua64", [&](M_Core::Asset*) { loaded = true; }, true);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Loading advances with the frames, so stepping is what brings the callback; the deadline
    // turns a load that never ends into a failure.
    while (!loaded && std::chrono::steady_clock::now() < deadline) {
        _runtime->Step(0.016f);
        if (!loaded) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(loaded) << "the Lua bundle did not load";
}

void LuaBridgeTest::EndCheckVersion() {
    _driver->EndCheckVersion(nullptr);
}

void LuaBridgeTest::Boot(bool bundleMode) {
    BootFramework(bundleMode);
    // Without this, a failed start would go on to use a driver that may not exist.
    if (HasFatalFailure()) return;
    EndCheckVersion();
    ASSERT_NE(_G::luaMgr->State(), nullptr);
}

tw::LuaState& LuaBridgeTest::Lua() {
    tw::LuaState* state = _G::luaMgr ? _G::luaMgr->State() : nullptr;
    // Throws because a function returning a reference cannot use ASSERT; the test framework
    // reports the exception as a failure.
    if (!state) throw std::logic_error("Lua has not started");
    return *state;
}

void LuaBridgeTest::Step(int frames) {
    for (int i = 0; i < frames; ++i) _runtime->Step(0.016f);
}

// Asks before stepping, so a condition that already holds costs no frame. The predicate may run
// twice per frame and should have no side effects.
bool LuaBridgeTest::StepUntil(const std::function<bool()>& done) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        _runtime->Step(0.016f);
        if (!done()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

void LuaBridgeTest::Run(const std::string& code) {
    // An error caught and logged inside a callback does not make DoString fail, so the number of
    // errors is compared as well.
    size_t before = log.errors.size();
    ASSERT_TRUE(Lua().DoString(code, "test")) << code << "\n" << log.All();
    ASSERT_EQ(log.errors.size(), before) << code << "\n" << log.All();
}

// The script itself must succeed, but errors logged on the way are left for the test to count.
void LuaBridgeTest::RunLogging(const std::string& code) {
    ASSERT_TRUE(Lua().DoString(code, "test")) << code << "\n" << log.All();
}

void LuaBridgeTest::Case(const std::string& area, const std::string& name) {
    // With "events" and "ControlsPassTheirValues" this runs
    // require('events_cases').ControlsPassTheirValues().
    Run("require('" + area + "_cases')." + name + "()");
}

}  // namespace twtest
