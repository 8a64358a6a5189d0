// Rich-text markup and the layout of texts, with a font of fixed metrics: every character is
// half its size wide, a line is its size high and its baseline 0.8 of that down.
#include <gtest/gtest.h>

#include "engine/render/RichText.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/Utf8.h"

namespace {

class FixedFont : public tw::TextMeasure {
public:
    float Width(std::string_view text, int size, bool, bool) override {
        // The length counts characters, not bytes, so two Chinese characters at size 10 measure 10
        // although they take six bytes.
        return static_cast<float>(tw::utf8::Length(std::string(text))) * size / 2.0f;
    }
    float LineHeight(int size) override { return static_cast<float>(size); }
    float Ascent(int size) override { return size * 0.8f; }
};

// The lines of a layout as text, joined by '|'.
std::string Lines(const tw::LaidText& laid) {
    std::string out;
    // A negative y means that no piece has been seen yet, which keeps a separator from leading the
    // result. A line break is known only by a change of y, so this suits texts of one size: pieces
    // of different sizes on one line have different tops and would be split.
    float y = -1;
    for (const auto& p : laid.pieces) {
        if (y >= 0 && p.y != y) out += '|';
        y = p.y;
        out += p.text;
    }
    return out;
}

// Each case pins down what counts as a tag. An unknown colour, a size of 0 or a closing tag
// without its opening one stays in the text as written, while a tag left open still styles the
// rest.
TEST(RichTextTest, TagsBecomeRunsAndAnythingElseStaysText) {
    struct Case {
        const char* text;
        std::string runs;  // each run as text{b,i,c=rgb,s=size}
    } cases[] = {
        {"plain", "plain{}"},
        {"<b>x</b>y", "x{b}y{}"},
        {"<i><b>x</b></i>", "x{bi}"},
        {"<color=#ff0000>r</color>", "r{c=255,0,0}"},
        {"<color=red><size=20>a</size>b</color>", "a{c=255,0,0 s=20}b{c=255,0,0}"},
        {"<color=nope>a</color>", "<color=nope>a</color>{}"},
        {"a</b>", "a</b>{}"},
        {"<b>open", "open{b}"},
        {"<size=0>x</size>", "<size=0>x</size>{}"},
        {"<b>x</i></b>", "x</i>{b}"},
        {"1 < 2 > 0", "1 < 2 > 0{}"},
    };
    for (const Case& c : cases) {
        std::string got;
        for (const auto& r : tw::ParseRichText(c.text, true)) {
            got += r.text + "{" + (r.bold ? "b" : "") + (r.italic ? "i" : "");
            // The conversion to int truncates, so this form is exact for channels of 0 or 1, which
            // is what the pure red of these cases has.
            if (r.hasColor)
                got += "c=" + std::to_string(int(r.color.r * 255)) + "," + std::to_string(int(r.color.g * 255)) + "," +
                       std::to_string(int(r.color.b * 255));
            // A size of 0 marks a run without a size of its own; the space is added only after a
            // colour.
            if (r.size) got += std::string(r.hasColor ? " " : "") + "s=" + std::to_string(r.size);
            got += "}";
        }
        EXPECT_EQ(got, c.runs) << c.text;
    }
    // With rich text off the same markup comes back as one run, its tags kept as ordinary letters.
    auto plain = tw::ParseRichText("<b>x</b>", false);
    ASSERT_EQ(plain.size(), 1u);
    EXPECT_EQ(plain[0].text, "<b>x</b>");
}

// At size 10, "aaa bbb ccc" is 11 * 5 = 55 wide and breaks at 40; "aaa bbb " is exactly 40 and
// fits, its space staying at the end of the first line. Chinese breaks between any two of these
// characters, since three need 15 of the 12 available. "longword" needs 40 of 10 but has no place
// to break, so it stays whole.
TEST(TextLayoutTest, LinesBreakWhereTheTextAllows) {
    struct Case {
        const char* text;
        float width;
        tw::HorizontalWrapMode wrap;
        std::string lines;
    } cases[] = {
        {"aaa bbb ccc", 40, tw::HorizontalWrapMode::Wrap, "aaa bbb |ccc"},
        {"aaa bbb ccc", 40, tw::HorizontalWrapMode::Overflow, "aaa bbb ccc"},
        {"你好世界", 12, tw::HorizontalWrapMode::Wrap, "你好|世界"},
        {"a\nb", 100, tw::HorizontalWrapMode::Overflow, "a|b"},
        {"longword", 10, tw::HorizontalWrapMode::Wrap, "longword"},
    };
    FixedFont font;
    for (const Case& c : cases) {
        tw::TextBox box;
        box.width = c.width;
        // Tall enough for every case, so that no line is lost to the height and only the wrapping
        // decides the result.
        box.height = 100;
        box.fontSize = 10;
        box.horizontalOverflow = c.wrap;
        EXPECT_EQ(Lines(tw::LayoutText(tw::ParseRichText(c.text, true), box, font)), c.lines) << c.text;
    }
}

TEST(TextLayoutTest, AlignmentTruncationSpacingAndBestFit) {
    FixedFont font;
    tw::TextBox box;
    box.width = 100;
    box.height = 50;
    box.fontSize = 10;
    box.alignment = tw::TextAlign::MiddleCenter;
    // "ab" is 10 by 10, so centring gives x = (100 - 10) / 2 = 45 and y = (50 - 10) / 2 = 20, with
    // y running down from the top of the box.
    auto laid = tw::LayoutText(tw::ParseRichText("ab", true), box, font);
    ASSERT_EQ(laid.pieces.size(), 1u);
    EXPECT_FLOAT_EQ(laid.pieces[0].x, 45);
    EXPECT_FLOAT_EQ(laid.pieces[0].y, 20);

    box.alignment = tw::TextAlign::BottomRight;
    // Two lines of 10 fit in 25 and a third doesn't. The two that stay are set against the bottom,
    // so the first starts at 25 - 20 = 5; one letter at the right edge starts at 100 - 5 = 95.
    box.height = 25;
    laid = tw::LayoutText(tw::ParseRichText("a\nb\nc", true), box, font);
    EXPECT_EQ(laid.lines, 2) << "a third line below the rectangle is drawn";
    EXPECT_FLOAT_EQ(laid.pieces[0].x, 95);
    EXPECT_FLOAT_EQ(laid.pieces[0].y, 5);
    box.verticalOverflow = tw::VerticalWrapMode::Overflow;
    EXPECT_EQ(tw::LayoutText(tw::ParseRichText("a\nb\nc", true), box, font).lines, 3);

    box.alignment = tw::TextAlign::TopLeft;
    // Doubled spacing moves the second line from 10 to 20. It then reaches below the box height of
    // 25, and stays because vertical overflow is still on from the step above.
    box.lineSpacing = 2;
    laid = tw::LayoutText(tw::ParseRichText("a\nb", true), box, font);
    EXPECT_FLOAT_EQ(laid.pieces[1].y, 20);
    box.lineSpacing = 1;

    // Pieces of one line share its baseline.
    laid = tw::LayoutText(tw::ParseRichText("<size=20>A</size>b", true), box, font);
    ASSERT_EQ(laid.pieces.size(), 2u);
    // The ascents are 16 at size 20 and 8 at size 10, so the smaller piece must start 8 lower for
    // the two baselines to meet. It starts at x = 10, the width of the one large letter.
    EXPECT_FLOAT_EQ(laid.pieces[0].y + 16, laid.pieces[1].y + 8);
    EXPECT_FLOAT_EQ(laid.pieces[1].x, 10);

    // Best fit: "aaaa" is one word, 2 pixels per character per size: at most size 20 in 40 pixels.
    box.width = 40;
    box.height = 100;
    box.bestFit = true;
    box.bestFitMinSize = 4;
    box.bestFitMaxSize = 60;
    EXPECT_EQ(tw::LayoutText(tw::ParseRichText("aaaa", true), box, font).fontSize, 20);
    box.height = 12;  // one line of 12 pixels: the height limits it, not the width
    EXPECT_EQ(tw::LayoutText(tw::ParseRichText("aa aa", true), box, font).fontSize, 12);
    // At size 30 the word is 60 wide in a box of 40, and a line is 30 high in a box of 12. The
    // minimum wins over both limits.
    box.bestFitMinSize = 30;  // nothing fits: the smallest allowed
    EXPECT_EQ(tw::LayoutText(tw::ParseRichText("aaaa", true), box, font).fontSize, 30);
}

}  // namespace
