// Lua start-up, where scripts are read from in both modes, and calls of named Lua functions.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "LuaBridgeFixture.h"
#include "engine/assets/TextAsset.h"
#include "engine/assets/Texture.h"
#include "engine/lua/LuaBinder.h"
#include "framework/core/G.h"
#include "framework/core/Util.h"
#include "framework/luabridge/LuaMgr.h"
#include "framework/resources/ResMgr.h"

namespace fs = std::filesystem;

namespace twtest {
namespace {

const char* kMissing = "Lua file bundle load failed: ";

class ScriptLoadingTest : public LuaBridgeTest {
protected:
    M_Logic::LuaFileUtilsEx& Loader() { return *_G::luaMgr->Client()->luaLoader(); }

    // Writes a loose script into the package's primary script folder.
    void WriteLoose(const std::string& relative, const std::string& text) {
        fs::path file = fs::path(PackageDir()) / "BundleResources/Lua" / relative;
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }
};

TEST_F(ScriptLoadingTest, StartRunsTheMainFileThenMainOnce) {
    Boot();
    EXPECT_EQ(Eval<int>("mainCalls"), 1);
    _G::luaMgr->Driver();  // once only
    EXPECT_EQ(Eval<int>("mainCalls"), 1);
    EXPECT_TRUE(_G::luaMgr->Client()->MainCalled());

    // The remembered scene-loaded function gets the build index of each loaded scene.
    Runtime().RegisterScene("second", 1, [] { return std::make_unique<tw::Scene>("second", 1); });
    Runtime().LoadScene("second", tw::LoadSceneMode::Additive);
    EXPECT_EQ(Eval<int>("#sceneLoads"), 1);
    EXPECT_EQ(Eval<int>("sceneLoads[1]"), 1);
}

TEST_F(ScriptLoadingTest, BundleModeFindsScriptsByBareNameOnly) {
    WriteSource("BundleResources/Lua/a/b/deep.lua", "deepRuns = (deepRuns or 0) + 1 return 'deep'");
    Boot(true);
    std::string deep = "deepRuns = (deepRuns or 0) + 1 return 'deep'";
    for (const char* name : {"a/b/deep", "deep", "deep.lua", "x/y/deep.lua"}) {
        EXPECT_EQ(Loader().ReadFile(name).value_or("<none>"), deep) << name;
    }
    Run("assert(require('a.b.deep') == 'deep')");
    EXPECT_TRUE(Lua().DoFile("deep"));
    EXPECT_EQ(Eval<int>("deepRuns"), 2);

    // No second ".lua", and nothing from loose folders in bundle mode.
    WriteLoose("only_loose.lua", "return 1");
    EXPECT_FALSE(Loader().ReadFile("deep.lua.lua").has_value());
    EXPECT_FALSE(Loader().ReadFile("only_loose").has_value());
    EXPECT_EQ(log.Count(std::string(kMissing) + "deep.lua.lua"), 1u);
    EXPECT_EQ(log.Count(std::string(kMissing) + "only_loose"), 1u);
}

TEST_F(ScriptLoadingTest, MissingScriptIsReportedAndRaisedToTheScript) {
    Boot(true);
    // A script of that name in the working folder is no source in bundle mode.
    fs::path stray = fs::current_path() / "nowhere.lua";
    std::ofstream(stray) << "strayRan = true";
    RunLogging("local ok, err = pcall(require, 'nowhere') assert(not ok) missingError = err");
    fs::remove(stray);
    EXPECT_TRUE(Eval<bool>("strayRan == nil"));
    std::string error = Eval<std::string>("missingError");
    EXPECT_NE(error.find("module 'nowhere' not found"), std::string::npos) << error;
    EXPECT_NE(error.find("looked in the Lua bundle's scripts (as 'nowhere.lua')"), std::string::npos) << error;
    EXPECT_EQ(log.Count(std::string(kMissing) + "nowhere.lua"), 1u);
    EXPECT_FALSE(Lua().DoFile("gone"));
    EXPECT_EQ(log.Count(std::string(kMissing) + "gone.lua"), 1u);
}

TEST_F(ScriptLoadingTest, DuplicateBundleScriptsKeepTheFirst) {
    Boot(true);
    tw::TextAsset first("dup.lua", "return 'first'");
    tw::TextAsset second("dup.lua", "return 'second'");
    tw::Texture picture("pic.lua", 1, 1, std::vector<uint8_t>(4, 255));
    Loader().AddAssetBundle(&first);
    Loader().AddAssetBundle(&second);
    Loader().AddAssetBundle(&picture);
    EXPECT_EQ(log.Count("dup.lua重名！"), 1u);
    EXPECT_EQ(Loader().ReadFile("dup").value_or(""), "return 'first'");
    // An asset that is no text is registered without content.
    EXPECT_EQ(Loader().bundleLuas.count("pic.lua"), 1u);
    EXPECT_FALSE(Loader().ReadFile("pic").has_value());
    EXPECT_EQ(log.Count(std::string(kMissing) + "pic"), 1u);
}

TEST_F(ScriptLoadingTest, LooseModeSearchOrder) {
    // Sources: the search paths, then the built-in resources ("Lua/" + name, any text extension),
    // then the download folder (persistent data, platform name, "Lua").
    struct Case {
        std::string name;
        bool loose, resource, download;
        std::string expected;
    };
    std::vector<Case> cases = {
        {"all_three", true, true, true, "loose"},    {"res_and_dl", false, true, true, "resource"},
        {"dl_only", false, false, true, "download"}, {"res_only", false, true, false, "resource"},
        {"sub/nested", true, false, false, "loose"},
    };
    for (auto& c : cases) {
        if (c.resource) WriteSource("Resources/Lua/" + c.name + ".lua.txt", "return 'resource'");
        if (c.download) WriteData("Windows/Lua/" + c.name + ".lua", "return 'download'");
    }
    BootFramework(false);
    for (auto& c : cases)
        if (c.loose) WriteLoose(c.name + ".lua", "return 'loose'");
    WriteLoose("lua_main.lua", "mainCalls = 1 function Main() end");
    EndCheckVersion();
    ASSERT_NE(_G::luaMgr->State(), nullptr);
    EXPECT_EQ(Eval<int>("mainCalls"), 1);

    for (auto& c : cases) {
        EXPECT_EQ(Loader().ReadFile(c.name + ".lua").value_or("<none>"), "return '" + c.expected + "'")
            << c.name;
    }
    Run("assert(require('sub.nested') == 'loose') assert(require('dl_only') == 'download')");

    // An absolute path is read as it is; a name found nowhere is reported.
    fs::path absolute = fs::path(DataDir()) / "abs.lua";
    std::ofstream(absolute) << "return 'absolute'";
    EXPECT_EQ(Loader().ReadFile(absolute.string()).value_or(""), "return 'absolute'");
    EXPECT_FALSE(Loader().ReadFile("nowhere.lua").has_value());
    EXPECT_EQ(log.Count(std::string(kMissing) + "nowhere.lua"), 1u);
}

TEST_F(ScriptLoadingTest, CallFunctionBeforeStartDoesNothing) {
    BootFramework(true);
    size_t errors = log.errors.size();
    _G::luaMgr->CallFunction("Main");
    _G::luaMgr->DoFile("lua_main.lua");
    _G::luaMgr->LuaGC();
    EXPECT_EQ(log.errors.size(), errors);
    EXPECT_EQ(_G::luaMgr->State(), nullptr);
}

TEST_F(ScriptLoadingTest, CallFunctionByDottedNameWithValues) {
    Boot();
    Run("Game = { Start = function(a, b, c) started = a .. b .. tostring(c) end }");
    _G::luaMgr->CallFunction("Game.Start", {std::string("x"), 2, true});
    EXPECT_EQ(Eval<std::string>("started"), "x2true");

    // Missing functions and errors inside are logged; the caller goes on.
    _G::luaMgr->CallFunction("Game.Stop");
    _G::luaMgr->CallFunction("Nothing.At.All");
    EXPECT_EQ(log.Count("Game.Stop"), 1u);
    EXPECT_EQ(log.Count("Nothing.At.All"), 1u);
    Run("function Fails() error('broken on purpose') end");
    _G::luaMgr->CallFunction("Fails");
    ASSERT_FALSE(log.errors.empty());
    EXPECT_NE(log.errors.back().find("broken on purpose"), std::string::npos);
    EXPECT_NE(log.errors.back().find("stack traceback"), std::string::npos);
    Step(2);
    EXPECT_EQ(Eval<int>("mainCalls"), 1);
}

TEST_F(ScriptLoadingTest, CallFunctionNestedAndAfterErrors) {
    Boot();
    // A Lua function that calls back into C++, which calls another named function.
    tw::LuaBinder(Lua()).Function("Relay", [](const std::string& name) { _G::luaMgr->CallFunction(name); });
    Run(R"(
        order = ""
        function Inner(x) order = order .. "inner" .. tostring(x) end
        function Outer() order = order .. "outer," Relay("Inner") Relay("Broken") order = order .. ",back" end
        function Broken() error("nested failure") end
    )");
    _G::luaMgr->CallFunction("Outer");
    _G::luaMgr->CallFunction("Inner", {7});
    _G::luaMgr->CallFunction("Broken");
    _G::luaMgr->CallFunction("Inner", {8});
    EXPECT_EQ(Eval<std::string>("order"), "outer,innernil,backinner7inner8");
    EXPECT_EQ(log.Count("nested failure"), 2u);
}

TEST_F(ScriptLoadingTest, HeldFunctionFollowsTheGlobal) {
    Boot();
    tw::LuaHeldGlobal tick = _G::luaMgr->HoldFunction("Tick");
    Run("calls = '' function Tick(x) calls = calls .. 'a' .. tostring(x) end");
    _G::luaMgr->CallFunction(tick, {1});
    _G::luaMgr->CallFunction(tick);
    // Reassigned: the next call runs the new function; removed: logged as missing, like a named call.
    Run("function Tick() calls = calls .. ',b' end");
    _G::luaMgr->CallFunction(tick);
    Run("Tick = nil");
    _G::luaMgr->CallFunction(tick);
    EXPECT_EQ(log.Count("Tick"), 1u);
    Run("function Tick() error('held failure') end");
    _G::luaMgr->CallFunction(tick);
    ASSERT_FALSE(log.errors.empty());
    EXPECT_NE(log.errors.back().find("held failure"), std::string::npos);
    EXPECT_NE(log.errors.back().find("stack traceback"), std::string::npos);
    // Nested (a held call from inside a call) and a dotted name both still arrive.
    tw::LuaHeldGlobal inner = _G::luaMgr->HoldFunction("Inner");
    tw::LuaHeldGlobal start = _G::luaMgr->HoldFunction("Game.Start");
    tw::LuaBinder(Lua()).Function("RelayHeld", [&inner]() { _G::luaMgr->CallFunction(inner); });
    Run("function Inner() calls = calls .. ',inner' end function Tick() RelayHeld() end "
        "Game = { Start = function() calls = calls .. ',start' end }");
    _G::luaMgr->CallFunction(tick);
    _G::luaMgr->CallFunction(start);
    EXPECT_EQ(Eval<std::string>("calls"), "a1anil,b,inner,start");
    EXPECT_EQ(lua_gettop(Lua().Raw()), 0);
    // Holders outlive the state: calls then do nothing, and dropping them later is safe.
    tw::DestroyImmediate(_G::luaMgr->Client());
    EXPECT_EQ(tw::LuaClient::Instance(), nullptr);
    size_t errors = log.errors.size();
    _G::luaMgr->CallFunction(tick);
    tw::LuaHeldGlobal copy = tick;
    tick = _G::luaMgr->HoldFunction("Tick");
    _G::luaMgr->CallFunction(copy);
    EXPECT_EQ(log.errors.size(), errors);
}

TEST_F(ScriptLoadingTest, ACalledFunctionMayDestroyTheLuaManager) {
    Boot();
    Lua().Set("luaObject", tw::Ref<tw::SceneObject>(_G::luaMgr->Owner()));
    Run("function Leave() Engine.Object.DestroyImmediate(luaObject) left = true end");
    M_Logic::LuaMgr* luaMgr = _G::luaMgr.Get();
    luaMgr->CallFunction("Leave");  // the state closes once the call has returned
    EXPECT_EQ(_G::luaMgr.Get(), nullptr);
    Step(2);
    EXPECT_EQ(tw::LuaClient::Instance(), nullptr);
    EXPECT_TRUE(log.errors.empty()) << log.All();
}

TEST_F(ScriptLoadingTest, LooperRunsWithTheFrames) {
    Boot();
    Run("ticks = 0 Looper.Add('Update', function(dt) ticks = ticks + 1 end)");
    Step(3);
    EXPECT_EQ(Eval<int>("ticks"), 3);
    Run("Looper.Add('Update', function() error('tick failed') end)");
    Step(2);
    EXPECT_EQ(Eval<int>("ticks"), 5);
    EXPECT_EQ(log.Count("tick failed"), 2u);
}

TEST_F(ScriptLoadingTest, AddBundleNeedsTheFileAndItsListedDigest) {
    WriteSource("BundleResources/Lua/extra/patched.lua", "return 'patched'");
    Boot();
    // The packed lua64 bundle stands in for a downloaded one.
    auto info = _G::resMgr->GetAssetInfo(M_Core::AssetType::Lua, "lua64");
    ASSERT_TRUE(info && !info->hash.empty());
    fs::path lua64 = fs::path(PackageDir()) / "assets/bundles" / (info->hash + ".kelpo3d");
    ASSERT_FALSE(lua64.empty());
    std::string dataPath = Util::DataPath();
    fs::create_directories(fs::path(dataPath) / "lua");
    fs::copy_file(lua64, fs::path(dataPath) / "lua/patch.u3d", fs::copy_options::overwrite_existing);

    _G::luaMgr->AddBundle("lua/nothing.u3d");  // no such file: nothing happens
    EXPECT_TRUE(log.errors.empty()) << log.All();
    _G::luaMgr->AddBundle("lua/Patch.u3d");  // not vouched for by files.txt
    EXPECT_EQ(log.Count("not listed in files.txt"), 1u);
    EXPECT_FALSE(Lua().Loader().HasBundleSource("patch"));

    std::string digest = Util::md5file((fs::path(dataPath) / "lua/patch.u3d").string());
    std::ofstream(fs::path(dataPath) / "files.txt") << "lua/other.u3d|0\nlua/patch.u3d|" << digest << "\n";
    _G::luaMgr->AddBundle("lua/Patch.u3d");
    EXPECT_TRUE(Lua().Loader().HasBundleSource("patch"));
    // Read in bundle mode after the Lua bundle's own scripts.
    Loader().bundleLuas.erase("patched.lua");
    EXPECT_EQ(Loader().ReadFile("extra/patched").value_or(""), "return 'patched'");
    fs::remove_all(fs::path(dataPath) / "lua");
    fs::remove(fs::path(dataPath) / "files.txt");
}

}  // namespace
}  // namespace twtest
