// The player's --lua FILE against the framework booted on the fixture game: the file runs once
// Main has been called, Engine.Application.Quit sets the exit status, an error ends the run with 1.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "LuaBridgeFixture.h"
#include "player/ScriptRun.h"

namespace fs = std::filesystem;

namespace twtest {
namespace {

class PlayerLuaTest : public LuaBridgeTest {
protected:
    // Boots, attaches the --lua file, ends the check and runs frames; the run's exit status.
    int RunWith(const std::string& source, bool startLua = true) {
        std::string file = (fs::path(DataDir()) / "t.lua").string();
        std::ofstream(file) << source;
        BootFramework();
        tw::player::ScriptRun script(file, err);
        std::string error;
        EXPECT_TRUE(script.Load(error)) << error;
        script.Attach(Runtime());
        if (startLua) EndCheckVersion();
        int code = Runtime().Run(30, 0.016f);
        return script.ExitCode(code);
    }
    std::ostringstream err;
};

TEST_F(PlayerLuaTest, QuitCodeEndsTheRun) {
    EXPECT_EQ(RunWith(R"(
        assert(_GConst.APP_NAME == "Tidewell")
        assert(mainCalls == 1, "Main ran first")
        local layers = M_Logic.CS2Lua.GetLayerManager()
        assert(layers:GetLayer(_GLayer.Third).name == "layer_2")
        Engine.Application.Quit(0)
    )"),
              0);
    EXPECT_EQ(err.str(), "");
}

TEST_F(PlayerLuaTest, TheQuitCodeIsTheStatus) {
    EXPECT_EQ(RunWith("Engine.Application.Quit(5)"), 5);
}

// An error raised by the file (at run time or when compiling it) ends the run with one line.
class PlayerLuaErrorTest : public PlayerLuaTest,
                           public ::testing::WithParamInterface<std::pair<const char*, const char*>> {};

TEST_P(PlayerLuaErrorTest, EndsTheRunWithOneLine) {
    auto [source, reason] = GetParam();
    EXPECT_EQ(RunWith(source), 1) << source;
    std::string line = err.str();
    EXPECT_EQ(std::count(line.begin(), line.end(), '\n'), 1) << line;
    EXPECT_NE(line.find("t.lua"), std::string::npos) << line;
    EXPECT_NE(line.find(reason), std::string::npos) << line;
    EXPECT_GE(log.Count(reason), 1u);
}

INSTANTIATE_TEST_SUITE_P(Errors, PlayerLuaErrorTest,
                         ::testing::Values(std::make_pair("Engine.Application.Quit(0) error('no login box')",
                                                          "no login box"),
                                           std::make_pair("local x = = 1", "unexpected symbol")));

TEST_F(PlayerLuaTest, ARunWhereLuaNeverStartsFails) {
    EXPECT_EQ(RunWith("Engine.Application.Quit(0)", false), 1);
    EXPECT_NE(err.str().find("Main was not called"), std::string::npos) << err.str();
}

}  // namespace
}  // namespace twtest
