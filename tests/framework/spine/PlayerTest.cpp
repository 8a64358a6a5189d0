/*
 * Runs the player in-process on small packages written to a temporary directory, and checks exit
 * codes, output and screenshots. Each test writes package.json and scene files, then calls Run,
 * which parses the arguments as a command line would be and captures both streams. Exit code 0
 * means a finished run, 2 a package that can't be loaded and 1 a screenshot frame that was never
 * reached. The last test covers option parsing alone.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/assets/Texture.h"
#include "engine/platform/Log.h"
#include "framework/app/AppMain.h"
#include "framework/core/G.h"
#include "player/Player.h"
#include "player/PlayerOptions.h"

namespace fs = std::filesystem;

namespace {
class PlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's files.
        dir = fs::temp_directory_path() / ("tw_player_test_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        // Made up front because Write opens files but doesn't create directories.
        fs::create_directories(dir / "pkg" / "scenes");
        tw::EngineLog::SetEcho(false);
    }
    void TearDown() override {
        _G::Reset();
        M_Logic::AppMain::DestroyInstance();
        tw::EngineLog::SetEcho(true);
        fs::remove_all(dir);
    }
    // Replaces the file's content. The temporary stream closes at the end of the statement, so the
    // file is complete when the call returns.
    void Write(const std::string& rel, const std::string& text) {
        std::ofstream(dir / "pkg" / rel) << text;
    }
    // Parses and runs in one go. Arguments that don't parse fail the test and give -1, which no
    // test expects as an exit code.
    int Run(std::vector<std::string> args) {
        std::string error;
        auto o = tw::player::ParseOptions(args, error);
        EXPECT_TRUE(o) << error;
        if (!o) return -1;
        // Both streams are emptied first, so after several runs in one test they hold the output
        // of the latest only.
        out.str("");
        err.str("");
        return tw::player::RunPlayer(*o, out, err);
    }
    std::string Pkg() const { return (dir / "pkg").string(); }
    std::string Data() const { return (dir / "data").string(); }
    fs::path dir;
    std::ostringstream out, err;
};
}  // namespace

TEST_F(PlayerTest, BadPackagesGiveOneLineNamingFileAndReason) {
    struct Case {
        std::string packageJson, sceneJson, fileInMessage, reasonInMessage;
    };
    // An empty string means that the file is not written at all, which gives the "no such" cases.
    // Positions in messages count from 0, so the 3 in ["boot", 3] is reported as /scenes/1. The
    // deep case has 5001 opening and 5001 closing brackets: it is balanced, so only its depth can
    // be the reason for refusal.
    std::vector<Case> cases = {
        {"", "", "package.json", "no such"},
        {"{ not json", "", "package.json", "invalid JSON"},
        {R"({"scenes": []})", "", "package.json", "at least one scene"},
        {R"({"name": 5, "scenes": ["boot"]})", "", "package.json", "/name: expected a string, got number"},
        {R"({"scenes": ["boot", 3]})", "", "package.json", "/scenes/1: expected a scene name"},
        {R"({"scenes": ["boot"], "settings": [1]})", "", "package.json", "/settings: expected an object"},
        {R"({"scenes": ["boot"], "settings": {"webUrl": 5}})", "", "package.json", "settings.webUrl must be text"},
        {"[" + std::string(5000, '[') + std::string(5001, ']'), "", "package.json", "(kMaxJsonDepth)"},
        {R"({"scenes": ["boot"]})", "", "scenes/boot.json", "no such"},
        {R"({"scenes": ["boot"]})", R"({"objects": [{"components": [{"type": "Nope"}]}]})", "scenes/boot.json",
         "unknown component type 'Nope'"},
        {R"({"scenes": ["boot"]})", R"({"objects": [{"name": "A", "components": [{"type": "M_Component.LogicSetting", "mgrRoot": {"ref": 9}}]}]})",
         "scenes/boot.json", "dangling reference to id 9"},
        {R"({"scenes": ["boot"], "settings": {"toServerSeek": "short"}})", "", "package.json", "21 printable"},
        {R"({"scenes": ["boot"], "settings": {"seed": -4}})", "", "package.json", "settings.seed must be a whole number"},
    };
    for (auto& c : cases) {
        // Removes what the previous case wrote; otherwise a case without a file would read the old
        // one. Removing a file that isn't there is not an error.
        fs::remove(dir / "pkg" / "package.json");
        fs::remove(dir / "pkg" / "scenes" / "boot.json");
        if (!c.packageJson.empty()) Write("package.json", c.packageJson);
        if (!c.sceneJson.empty()) Write("scenes/boot.json", c.sceneJson);
        EXPECT_EQ(Run({Pkg(), "--frames", "1", "--data-dir", Data()}), 2) << c.reasonInMessage;
        std::string e = err.str();
        // One newline in total: the message must stay on a single line, whatever the fault.
        EXPECT_EQ(std::count(e.begin(), e.end(), '\n'), 1) << e;
        EXPECT_NE(e.find(c.fileInMessage), std::string::npos) << e;
        EXPECT_NE(e.find(c.reasonInMessage), std::string::npos) << e;
    }
}

// The inactive child must still be listed, and its four leading spaces show its place below Root.
TEST_F(PlayerTest, RunsFramesAndDumpsTheTree) {
    Write("package.json", R"({"scenes": ["boot"]})");
    Write("scenes/boot.json", R"({"objects": [{"name": "Root", "children": [{"name": "Off", "active": false}]}]})");
    EXPECT_EQ(Run({Pkg(), "--frames", "3", "--fixed-dt", "0.016", "--data-dir", Data(), "--dump-tree"}), 0);
    EXPECT_NE(out.str().find("Root (active) [Transform]"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("    Off (inactive) [Transform]"), std::string::npos) << out.str();
}

// A scene without the boot component is valid, so the run ends with 0 and the hint comes through
// the engine log, as an error.
TEST_F(PlayerTest, AFirstSceneWithoutTheBootComponentSaysSo) {
    std::vector<std::string> errors;
    int sub = tw::EngineLog::Subscribe([&](const tw::LogMessage& m) {
        if (m.kind == tw::LogKind::Error) errors.push_back(m.text);
    });
    Write("package.json", R"({"scenes": ["boot"]})");
    Write("scenes/boot.json", R"({"objects": [{"name": "Root"}]})");
    EXPECT_EQ(Run({Pkg(), "--frames", "1", "--data-dir", Data()}), 0);
    // Done before the assertion, which may leave the test early while the callback still refers to
    // the local errors vector.
    tw::EngineLog::Unsubscribe(sub);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("scenes/boot.json: no object of the first scene carries M_Component.AppEnter"),
              std::string::npos)
        << errors[0];
}

// The left half of the screen red, drawn offscreen with no window asked for.
TEST_F(PlayerTest, ScreenshotsAreDrawnOffscreenAtTheEndOrAtAFrame) {
    Write("package.json", R"({"scenes": ["boot"]})");
    // The anchors span x from 0 to 0.5 and y from 0 to 1 of the parent, and a sizeDelta of 0 adds
    // nothing, so the image covers exactly the left half.
    Write("scenes/boot.json", R"({"objects": [{"name": "UI", "transform": {"type": "RectTransform"},
        "components": [{"type": "Canvas"}],
        "children": [{"name": "Red", "transform": {"type": "RectTransform", "anchorMin": {"x": 0, "y": 0},
                      "anchorMax": {"x": 0.5, "y": 1}, "sizeDelta": {"x": 0, "y": 0}},
                      "components": [{"type": "Image", "color": {"r": 1, "g": 0, "b": 0, "a": 1}}]}]}]})");
    // Loads an image file and decodes it. On failure it records the error and returns null, so
    // callers must check the result; a fatal assertion isn't possible in a function that returns a
    // value.
    auto pixelsOf = [](const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        // The extra parentheses around the first iterator keep the line from being read as a
        // function declaration.
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::string error;
        auto t = tw::Texture::Decode(file.string(), {reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()}, error);
        EXPECT_NE(t, nullptr) << error;
        return t;
    };
    fs::path atEnd = dir / "end.png", atFrame = dir / "frame2.png";
    // Without --screenshot-frame the picture is taken at the end of the run; the next call asks
    // for frame 2 of 3.
    EXPECT_EQ(Run({Pkg(), "--frames", "3", "--data-dir", Data(), "--screenshot", atEnd.string()}), 0) << err.str();
    EXPECT_EQ(Run({Pkg(), "--frames", "3", "--data-dir", Data(), "--screenshot", atFrame.string(),
                   "--screenshot-frame", "2"}),
              0)
        << err.str();
    for (const fs::path& file : {atEnd, atFrame}) {
        SCOPED_TRACE(file.string());
        auto t = pixelsOf(file);
        if (!t) continue;
        // In 0xff0000ff the outer bytes are red and alpha at full and the middle two, green and
        // blue, are zero. The second sample lies 10 pixels in from the right edge, outside the
        // image.
        EXPECT_EQ(t->PixelAt(10, 10), 0xff0000ffu);
        EXPECT_NE(t->PixelAt(t->Width() - 10, 10), 0xff0000ffu);
    }
    // One frame is run but the fifth is asked for, so no picture can be taken and the run reports
    // it. The message uses the singular "1 frame".
    EXPECT_EQ(Run({Pkg(), "--frames", "1", "--data-dir", Data(), "--screenshot", atFrame.string(),
                   "--screenshot-frame", "5"}),
              1);
    EXPECT_NE(err.str().find("the run ended after 1 frame, before --screenshot-frame 5"), std::string::npos)
        << err.str();
}

// Each row has one mistake and a piece of the message it must cause. "12x" shows that trailing
// text after a number is refused, and frame 0 comes with --screenshot so that the range is at
// fault and not the missing option.
TEST(PlayerOptionsTest, BadCommandLines) {
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    std::vector<Case> cases = {
        {{}, "no package"},
        {{"p", "--frames"}, "needs a value"},
        {{"p", "--frames", "x"}, "whole number"},
        {{"p", "--fixed-dt", "-1"}, "positive"},
        {{"p", "--platform", "amiga"}, "unknown platform"},
        {{"p", "--bundle-crc", "sometimes"}, "downloaded, always or never"},
        {{"p", "--bogus"}, "unknown option"},
        {{"p", "--seed", "-3"}, "--seed needs a whole number"},
        {{"p", "--seed", "12x"}, "--seed needs a whole number"},
        {{"p", "q"}, "more than one package"},
        {{"p", "--screenshot-frame", "0", "--screenshot", "s.png"}, "--screenshot-frame needs a whole number of 1"},
        {{"p", "--screenshot-frame", "3"}, "--screenshot-frame needs --screenshot"},
    };
    for (auto& c : cases) {
        // Fresh for each row, so a message left from an earlier row can't satisfy the search.
        std::string error;
        EXPECT_FALSE(tw::player::ParseOptions(c.args, error));
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}
