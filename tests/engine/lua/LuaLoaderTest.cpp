// Where scripts come from: the overridable read step, search paths, bundle sources, require and DoFile.
#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <map>

#include <unistd.h>

#include "LuaFixture.h"

namespace tw::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Checks how DoFile, require, dofile and loadfile turn a script name into source text, and what
// they report when that fails. A name becomes a file name, the loader hands it to its current read
// step, and the returned text is compiled and run. A test either installs its own read step or
// leaves the loader to its base lookup, which uses search paths or, in bundle mode, registered
// sources. Tests that need real files build a folder in the system's temporary directory and
// delete it at the end.
class LuaLoaderTest : public LuaFixture {
protected:
    // A read step serving scripts from a map and recording every name asked for.
    void ServeFromMap() {
        // The lambda looks into the fixture's map on each call, so scripts added later are served
        // too. The name is recorded before the lookup, which puts missing scripts in the list as
        // well.
        lua.Loader().SetReadStep([this](const std::string& name) -> std::optional<std::string> {
            asked.push_back(name);
            auto it = scripts.find(name);
            if (it == scripts.end()) return std::nullopt;
            return it->second;
        });
    }

    // Keyed by the file name the loader asks for, so require('game.util') needs the key
    // "game/util.lua".
    std::map<std::string, std::string> scripts;
    // Names in the order asked, repeats included.
    std::vector<std::string> asked;
};

TEST_F(LuaLoaderTest, RequireAndDoFileReadThroughTheReadStep) {
    // The module body counts its own runs, so a second execution would leave loads at 2.
    scripts["game/util.lua"] = "loads = (loads or 0) + 1; return { twice = function(x) return 2 * x end }";
    scripts["lua_main.lua"] =
        "local util = require('game.util'); main = util.twice(21); require('game.util')";
    ServeFromMap();
    EXPECT_TRUE(lua.DoFile("lua_main.lua"));
    EXPECT_EQ(lua.Get<int>("main"), 42);
    EXPECT_EQ(lua.Get<int>("loads"), 1);  // require caches the module
    // The main script comes first because its body issues the require. The single entry for the
    // module shows that the second require did not even read it.
    EXPECT_THAT(asked, ElementsAre("lua_main.lua", "game/util.lua"));
    EXPECT_TRUE(lua.DoFile("lua_main"));  // ".lua" appended
    // The main script is read again on each DoFile, while the module still comes from the cache.
    // Otherwise the last name would be "game/util.lua".
    EXPECT_EQ(asked.back(), "lua_main.lua");
}

TEST_F(LuaLoaderTest, MissingAndBrokenScriptsAreReported) {
    // This one fails to compile, while the next compiles and fails when it runs, so both stages of
    // loading are covered.
    scripts["broken.lua"] = "this is not lua";
    scripts["raises.lua"] = "error('boom at load')";
    ServeFromMap();
    EXPECT_FALSE(lua.DoFile("absent.lua"));
    EXPECT_EQ(LastError(), "Lua: script 'absent.lua' not found; looked in the script loader's read step");
    EXPECT_FALSE(lua.DoFile("broken.lua"));
    EXPECT_THAT(LastError(), HasSubstr("Lua: cannot load 'broken.lua'"));
    EXPECT_FALSE(lua.DoFile("raises.lua"));
    EXPECT_THAT(LastError(), HasSubstr("boom at load"));

    EXPECT_THAT(ErrorOf("require('no.such')"),
                HasSubstr("no script 'no/such.lua'; looked in the script loader's read step"));
    EXPECT_THAT(ErrorOf("require('broken')"),
                HasSubstr("error loading module 'broken' from file 'broken.lua'"));

    // Replaces the map. An exception from the read step has to end as a false result from DoFile
    // and as an ordinary Lua error from require.
    lua.Loader().SetReadStep([](const std::string&) -> std::optional<std::string> {
        throw std::runtime_error("bundle unreadable");
    });
    EXPECT_FALSE(lua.DoFile("x.lua"));
    EXPECT_THAT(LastError(), HasSubstr("bundle unreadable"));
    EXPECT_THAT(ErrorOf("require('x')"), HasSubstr("bundle unreadable"));
}

TEST_F(LuaLoaderTest, OnlyTheLoadersSourcesCanRun) {
    // A script and a C module where the Lua machine's own searchers would look: the working folder
    // (package.path "./?.lua") and the C module path.
    namespace fs = std::filesystem;
    // The process id keeps test processes that run at the same time out of each other's folders.
    fs::path dir = fs::temp_directory_path() / ("tw-loader-" + std::to_string(::getpid()));
    fs::create_directories(dir / "scripts");
    // The global is set before the return, so any run of this chunk leaves a trace that can be
    // checked later.
    std::ofstream(dir / "stray.lua") << "strayRan = true return 1";
    std::ofstream(dir / "scripts" / "ok.lua") << "return 'ok'";
    // The working folder belongs to the whole process, so it is kept here to be put back for the
    // tests that follow.
    fs::path before = fs::current_path();
    fs::current_path(dir);
    lua.Loader().AddSearchPath((dir / "scripts").string());

    EXPECT_EQ(Eval<std::string>("require('ok')"), "ok");
    const std::string where = "looked in the search path '" + (dir / "scripts").string() + "'";
    struct Case {
        const char* code;
        const char* error;
    };
    // The assert around loadfile turns a nil result with a message into a raised error, which
    // ErrorOf can then capture like the other two.
    const Case cases[] = {
        {"require('stray')", "module 'stray' not found"},
        {"dofile('stray.lua')", "dofile: no script 'stray.lua'"},
        {"assert(loadfile('stray.lua'))", "loadfile: no script 'stray.lua'"},
    };
    for (const auto& c : cases) {
        std::string error = ErrorOf(c.code);
        EXPECT_THAT(error, HasSubstr(c.error)) << c.code;
        EXPECT_THAT(error, HasSubstr(where)) << c.code;
    }
    EXPECT_TRUE(Eval<bool>("strayRan == nil"));
    EXPECT_TRUE(Eval<bool>("package.loadlib == nil and package.path == '' and package.cpath == ''"));
    // A stock Lua 5.1 state has four searchers here. The ones that look for Lua files and C
    // modules on their own must be gone.
    EXPECT_EQ(Eval<int>("#package.loaders"), 2);  // the preload searcher and the loader's
    // Through the loader, dofile and loadfile still run the allowed scripts.
    EXPECT_EQ(Eval<std::string>("dofile('ok.lua')"), "ok");
    // The name has no ending, so this also covers the added ".lua". The last pair of parentheses
    // runs the function that loadfile returned.
    EXPECT_EQ(Eval<std::string>("loadfile('ok')()"), "ok");
    Run("package.preload.inline = function() return 'preloaded' end");
    EXPECT_EQ(Eval<std::string>("require('inline')"), "preloaded");
    // Leave the folder before deleting it, or the process would be left in a working folder that
    // no longer exists.
    fs::current_path(before);
    fs::remove_all(dir);
}

TEST_F(LuaLoaderTest, BaseLookupUsesSearchPathsInOrderOrBundleSources) {
    auto root = std::filesystem::temp_directory_path() / ("tw_lua_loader_" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "first");
    std::filesystem::create_directories(root / "second/pkg");
    std::ofstream(root / "second/pkg/mod.lua") << "return 'second'";
    std::ofstream(root / "first/both.lua") << "return 'first'";
    std::ofstream(root / "second/both.lua") << "return 'second'";

    LuaLoader& loader = lua.Loader();
    // The trailing slash is deliberate: the third call gives the same folder without it, and the
    // two spellings must count as one path.
    loader.AddSearchPath((root / "first").string() + "/");
    loader.AddSearchPath((root / "second").string());
    loader.AddSearchPath((root / "first").string());  // a duplicate is ignored
    EXPECT_EQ(loader.SearchPaths().size(), 2u);
    EXPECT_EQ(Eval<std::string>("require('pkg.mod')"), "second");
    EXPECT_EQ(Eval<std::string>("require('both')"), "first");
    // An absolute name skips the search order: "first" would win for plain "both.lua".
    EXPECT_EQ(loader.Base((root / "second/both.lua").string()), "return 'second'");  // absolute name

    // Bundle mode reads only the registered sources.
    loader.SetBundleMode(true);
    // The file does exist under the second search path, so an empty result shows that the disk is
    // not consulted.
    EXPECT_FALSE(loader.Base("pkg/mod.lua").has_value());
    loader.AddBundleSource("lua64", [](const std::string& name) -> std::optional<std::string> {
        if (name == "pkg/mod.lua") return "return 'bundled'";
        return std::nullopt;
    });
    EXPECT_TRUE(loader.HasBundleSource("lua64"));
    // Base is called directly because require('pkg.mod') has already cached its module and would
    // not read again.
    EXPECT_EQ(loader.Base("pkg/mod.lua"), "return 'bundled'");

    // A read step may fall back on the base lookup.
    loader.SetBundleMode(false);
    // This works only because Base does not go through the read step itself, or the call would
    // recurse without end.
    loader.SetReadStep([&loader](const std::string& name) -> std::optional<std::string> {
        if (name == "override.lua") return "return 'override'";
        return loader.Base(name);
    });
    EXPECT_EQ(Eval<std::string>("require('override')"), "override");
    EXPECT_TRUE(lua.DoFile("both"));
    std::filesystem::remove_all(root);
}

TEST_F(LuaLoaderTest, ModuleNamesMapToFileNames) {
    // Dots become slashes except in a final ".lua", which stays as the ending: "x.y.lua" gives
    // "x/y.lua", not "x/y/lua.lua".
    const std::pair<const char*, const char*> cases[] = {{"a", "a.lua"},
                                                         {"a.b.c", "a/b/c.lua"},
                                                         {"a/b", "a/b.lua"},
                                                         {"a.lua", "a.lua"},
                                                         {"x.y.lua", "x/y.lua"}};
    for (const auto& [module, file] : cases) EXPECT_EQ(LuaLoader::ModuleFileName(module), file) << module;
    EXPECT_EQ(LuaLoader::ScriptFileName("dir/main"), "dir/main.lua");
    EXPECT_EQ(LuaLoader::ScriptFileName("dir/main.lua"), "dir/main.lua");
}

}  // namespace
TEST_F(LuaLoaderTest, ScriptsCanStartNoProcessUnlessTheHostKeepsTheCommands) {
    EXPECT_TRUE(Eval<bool>("os.execute == nil and io.popen == nil"));
    EXPECT_TRUE(Eval<bool>("type(io.open) == 'function' and type(os.time) == 'function'"));
    // The setting is static and takes effect when a state is created, so it has to be switched
    // before the next LuaState is constructed.
    tw::LuaState::KeepProcessCommands(true);
    {
        tw::LuaState tool;
        EXPECT_TRUE(tool.DoString("assert(type(os.execute) == 'function' and type(io.popen) == 'function')", "t"));
    }
    // Switched back before the next state is built, and so that states made by later tests in this
    // process start without the commands.
    tw::LuaState::KeepProcessCommands(false);
    tw::LuaState game;
    EXPECT_TRUE(game.DoString("assert(os.execute == nil and io.popen == nil)", "t"));
}

}  // namespace tw::test
