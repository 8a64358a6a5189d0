// The file-list update started by a script on the packed fixture game, against a loopback
// server: the built-in files are unpacked, a changed file is fetched and verified, a corrupted one
// is refused with the failure text, and entering the game calls "Game.Start".
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "LuaBridgeFixture.h"
#include "framework/core/G.h"
#include "framework/core/LogicSetting.h"
#include "framework/core/Util.h"
#include "framework/core/_GConst.h"
#include "tests/support/LoopbackServer.h"

namespace twtest {
namespace {

// One entry of a file list, as path, bar, MD5 of the content and newline; entries are joined by
// plain concatenation.
std::string Line(const std::string& path, const std::string& content) {
    return path + "|" + Util::md5(content) + "\n";
}

// A file that cannot be opened reads as an empty text, so a missing file fails a comparison with
// content instead of throwing.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class LegacyUpdateScriptTest : public LuaBridgeTest {
protected:
    void SetUp() override {
        Boot();
        // Boot creates the setting component, so the switches can only be set after it.
        _G::setting->debugMode = false;
        _G::setting->updateMode = true;
        Util::debugMode = false;
        ASSERT_TRUE(_GConst::SetWebUrl(server.Url("/cdn/")));
        std::string builtIn = PackageDir() + "/StreamingAssets/";
        std::filesystem::create_directories(builtIn + "lua");
        // The hashes match the two files written below. Two entries also mean two unpacking
        // messages in the log.
        std::ofstream(builtIn + "files.txt") << Line("lua/extra.lua", "return 1") + Line("lua/bad.lua", "return 0");
        std::ofstream(builtIn + "lua/extra.lua") << "return 1";
        std::ofstream(builtIn + "lua/bad.lua") << "return 0";
    }
    void TearDown() override {
        // These values are static and would otherwise carry over into the next test.
        _GConst::ResetDeploymentValues();
        Util::debugMode = false;
    }
    LoopbackServer server{[](const HttpRequestSeen& r) -> HttpReply {
        // Drops a query string; without a "?" find gives npos and substr keeps the whole path.
        std::string path = r.path.substr(0, r.path.find('?'));
        // Both hashes differ from the built-in list, so both files count as changed. The one for
        // bad.lua is of "return 3", while the server sends another text, so its verification
        // fails.
        if (path == "/cdn/files.txt") return {200, "OK", Line("lua/extra.lua", "return 2") + Line("lua/bad.lua", "return 3")};
        if (path == "/cdn/lua/extra.lua") return {200, "OK", "return 2"};
        if (path == "/cdn/lua/bad.lua") return {200, "OK", "os.exit(1) -- not what the list says"};
        return {404, "Not Found", ""};
    }};
};

TEST_F(LegacyUpdateScriptTest, AScriptRunsTheUpdateAndEntersTheGame) {
    // The update has to be running as soon as CheckExtractResource returns; otherwise the wait
    // below could end before it began.
    Run(R"(
        game = M_Logic.CS2Lua.GetGameManager()
        assert(game:IsA(M_Logic.GameMgr) and not M_Logic.GameMgr.initialize)
        Game = Game or {}
        function Game.Start() started = true end
        game:CheckExtractResource()
        assert(game.isUpdating)
    )");
    ASSERT_TRUE(StepUntil([&] { return !Eval<bool>("game.isUpdating"); }));
    const std::string data = Util::DataPath();
    EXPECT_EQ(ReadAll(data + "lua/extra.lua"), "return 2") << "the changed file was fetched";
    // Neither the corrupted download nor the unpacked "return 0" may remain.
    EXPECT_FALSE(std::filesystem::exists(data + "lua/bad.lua")) << "the corrupted file was refused";
    EXPECT_EQ(Eval<std::string>("game.updateMessage"), "更新失败!>" + data + "lua/bad.lua");
    EXPECT_EQ(log.Count("正在解包文件:>"), 2u);

    Run("game:OnEnterGame()");
    EXPECT_TRUE(Eval<bool>("started == true"));
    EXPECT_TRUE(Eval<bool>("M_Logic.GameMgr.initialize"));
}

}  // namespace
}  // namespace twtest
