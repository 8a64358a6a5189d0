/*
 * Parses short input scripts from strings and checks what comes back: either a flat list of steps
 * or a code with a message. The good scripts show how a line expands into steps and where its
 * time, position and button end up. The bad ones compare the whole message, so the wording and the
 * line number are fixed by these tests. The last test goes just past the two limits, bytes and
 * steps.
 */
#include "engine/platform/InputScript.h"

#include <gtest/gtest.h>

namespace tw {
namespace {

using K = InputStep::Kind;

TEST(InputScript, LinesExpandToStepsWithTheLineTimeOnTheFirst) {
    auto parsed = ParseInputScript("# a comment\n\n0.5 click 10 20\n1 drag 0 0 0 100 2\r\n1 wheel -3 1\n"
                                   "2 key return\n2 text hello world\n3 quit 4\n",
                                   "ui.input");
    ASSERT_TRUE(parsed) << parsed.Message();
    const std::vector<InputStep>& steps = *parsed;
    std::vector<K> kinds;
    for (auto& s : steps) kinds.push_back(s.kind);
    // A click gives 2 steps, a drag with 2 moves gives 4, a key gives 2 and the others 1, which
    // makes 11; the comment and the blank line give none.
    EXPECT_EQ(kinds, (std::vector<K>{K::Press, K::Release, K::Press, K::Move, K::Move, K::Release, K::Wheel,
                                     K::KeyDown, K::KeyUp, K::Text, K::Quit}));
    EXPECT_EQ(steps[0].at, 0.5);
    EXPECT_EQ(steps[1].at, -1);  // follows the press on the next frame
    EXPECT_EQ(steps[4].value, (Vector2{0, 100}));
    // The first number of a wheel line is y: "wheel -3 1" becomes x = 1, y = -3.
    EXPECT_EQ(steps[6].value, (Vector2{1, -3}));
    EXPECT_EQ(steps[9].text, "hello world");
    EXPECT_EQ(steps[10].code, 4);
}

TEST(InputScript, PressesNameTheirButton) {
    auto parsed = ParseInputScript("0 down 1 2 right\n0 up 1 2 right\n1 click 3 4 middle\n2 down 5 6 left\n",
                                   "cam.input");
    ASSERT_TRUE(parsed) << parsed.Message();
    std::vector<MouseButton> buttons;
    for (auto& s : *parsed) buttons.push_back(s.button);
    // Press and release both carry the button, so the one middle click appears twice.
    EXPECT_EQ(buttons, (std::vector<MouseButton>{MouseButton::Right, MouseButton::Right, MouseButton::Middle,
                                                 MouseButton::Middle, MouseButton::Left}));
    EXPECT_EQ((*parsed)[2].value, (Vector2{3, 4}));
}

struct BadCase {
    const char* text;
    const char* error;
};

class InputScriptErrors : public ::testing::TestWithParam<BadCase> {};

TEST_P(InputScriptErrors, NameTheFileAndLine) {
    auto parsed = ParseInputScript(GetParam().text, "ui.input");
    EXPECT_EQ(parsed.Code(), PlatformCode::Malformed);
    EXPECT_EQ(parsed.Message(), GetParam().error);
}

// Lines count from 1 and blank ones count too, as the second case shows. A time may repeat, as in
// the scripts above, but not go back.
INSTANTIATE_TEST_SUITE_P(
    Cases, InputScriptErrors,
    ::testing::Values(
        BadCase{"0 tap 1 2", "ui.input:1: unknown event 'tap' (move, down, up, click, drag, wheel, key, keydown, "
                             "keyup, text, quit)"},
        BadCase{"\nsoon click 1 2", "ui.input:2: the time 'soon' is not a number of seconds of 0 or more"},
        BadCase{"-1 click 1 2", "ui.input:1: the time '-1' is not a number of seconds of 0 or more"},
        BadCase{"2 click 1 2\n1 click 1 2", "ui.input:2: the time 1 comes before the previous line's"},
        BadCase{"0 click 1", "ui.input:1: expected click X Y [left|right|middle]"},
        BadCase{"0 down 1 2 side", "ui.input:1: 'side' is not a mouse button (left, right, middle)"},
        BadCase{"0 move 1 y", "ui.input:1: 'y' is not a number (expected move X Y)"},
        BadCase{"0 drag 0 0 1 1 0", "ui.input:1: drag MOVES must be a whole number from 1 to 1000"},
        BadCase{"0 key", "ui.input:1: key needs one key name"},
        BadCase{"0 text", "ui.input:1: text needs the text to type"},
        BadCase{"0 quit 1.5", "ui.input:1: quit CODE must be a whole number from 0 to 255"},
        BadCase{"0", "ui.input:1: an event is missing after the time"}));

TEST(InputScript, BoundsTheFileAndTheSteps) {
    // A single byte over the limit; the content is blank, so only the size can be refused.
    auto big = ParseInputScript(std::string(kMaxInputScriptBytes + 1, ' '), "big.input");
    EXPECT_EQ(big.Code(), PlatformCode::TooLarge);
    EXPECT_EQ(big.Message(), "big.input: larger than the 1048576-byte limit of input scripts");

    std::string many;
    for (int i = 0; i < 101; ++i) many += "0 drag 0 0 1 1 1000\n";  // 1002 steps each
    auto tooMany = ParseInputScript(many, "many.input");
    EXPECT_EQ(tooMany.Code(), PlatformCode::TooLarge);
    EXPECT_EQ(tooMany.Message(), "many.input:100: more than 100000 input steps");
}

}  // namespace
}  // namespace tw
