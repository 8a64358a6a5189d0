/*
 * Drives the UI controls from code and checks the value each one keeps, what it reports to its
 * listeners and how it moves the rectangles it controls. Most tests follow one pattern: build an
 * object in the runtime's scene, attach listeners that append to a list, call setters, then
 * compare both the state and the list. Setters report during the call, so most checks need no
 * frame. Frame() is run where a control acts once per frame: the toggle group's first choice and
 * the scroll view's check for moved content.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/Texture.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

namespace tw::test {
namespace {

// ---- Slider

struct SliderCase {
    const char* name;
    // Applied in this order, minimum first, before the value is set. One row has the minimum above
    // the maximum.
    float min, max;
    bool whole;
    // The number passed to SetValue, and what Value must then return.
    float set, expected;
};

class SliderValue : public UiFixture, public ::testing::WithParamInterface<SliderCase> {};

TEST_P(SliderValue, StaysInRangeAndRoundsWhenAsked) {
    const auto& c = GetParam();
    auto* s = rt.ActiveScene().CreateObject("S")->AddComponent<Slider>();
    s->SetMinValue(c.min);
    s->SetMaxValue(c.max);
    s->SetWholeNumbers(c.whole);
    s->SetValue(c.set);
    EXPECT_FLOAT_EQ(s->Value(), c.expected);
}

// Fails every ordered comparison, so a clamp made of "less" and "greater" tests alone would let it
// through.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// With whole numbers and bounds 0.5 to 2.5, rounding 2.6 would give 3, which is out of range, so
// the result is 2. With the bounds swapped, 5 and 1, the value 7 ends at 5. A value that isn't a
// number becomes the minimum, 1.
INSTANTIATE_TEST_SUITE_P(Cases, SliderValue,
                         ::testing::Values(SliderCase{"Inside", 0, 10, false, 3.25f, 3.25f},
                                           SliderCase{"AboveMax", 0, 10, false, 12, 10},
                                           SliderCase{"BelowMin", -5, 5, false, -9, -5},
                                           SliderCase{"WholeRoundsDown", 0, 10, true, 2.4f, 2},
                                           SliderCase{"WholeRoundsUp", 0, 10, true, 2.6f, 3},
                                           SliderCase{"WholeInsideFractionalBounds", 0.5f, 2.5f, true, 2.6f,
                                                      2},
                                           SliderCase{"SwappedBounds", 5, 1, false, 7, 5},
                                           SliderCase{"NotANumber", 1, 2, false, kNaN, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// Setting 4 twice reports once, and the silent change to 6 adds nothing. Lowering the maximum to 5
// then pushes the value from 6 to 5, which is a real change and is reported although SetValue
// wasn't called.
TEST_F(UiFixture, SliderReportsOnlyRealChanges) {
    auto* s = rt.ActiveScene().CreateObject("S")->AddComponent<Slider>();
    s->SetMaxValue(10);
    std::vector<float> seen;
    s->onValueChanged.AddListener([&](float v) { seen.push_back(v); });
    s->SetValue(4);
    s->SetValue(4);
    s->SetValueWithoutNotify(6);
    EXPECT_EQ(seen, (std::vector<float>{4}));
    s->SetMaxValue(5);  // the value has to move with the range
    EXPECT_EQ(seen, (std::vector<float>{4, 5}));
    EXPECT_FLOAT_EQ(s->NormalizedValue(), 1);
    // Half of the range 0 to 5.
    s->SetNormalizedValue(0.5f);
    EXPECT_FLOAT_EQ(s->Value(), 2.5f);
}

TEST_F(UiFixture, SliderValueFromAFileReadsInsideTheRange) {
    auto* s = rt.ActiveScene().CreateObject("S")->AddComponent<Slider>();
    RefContext ctx;
    // The fields are loaded from JSON, with no setter called by the test. The 9 still reads back
    // as the maximum, 3.
    TypeRegistry::Instance().LoadFields(*s, Json::parse(R"({"minValue": 1, "maxValue": 3, "value": 9})"), ctx,
                                        "/s");
    EXPECT_FLOAT_EQ(s->Value(), 3);
}

TEST_F(UiFixture, SliderMovesItsFillWithTheValue) {
    auto* canvas = MakeCanvas("Canvas");
    auto* slider = MakeRect(canvas, "Slider", {0, 0, 200, 20});
    auto* fill = MakeRect(slider, "Fill", {0, 0, 0, 0})->GetComponent<RectTransform>();
    // Stretched over the slider with no size of its own, so the fill's width comes from the
    // anchors that the slider sets: 0.25 of 200 is 50.
    fill->SetAnchorMin({0, 0});
    fill->SetAnchorMax({1, 1});
    auto* s = slider->AddComponent<Slider>();
    s->fillRect = Ref<RectTransform>(fill);
    s->SetValue(0.25f);
    EXPECT_NEAR(fill->WorldRect().width, 50, 1e-3f);
    // The direction is a plain field, and the fill is checked after the next SetValue. From right
    // to left, a half covers x from 100 to 200, so the left edge is at 100.
    s->direction = SliderDirection::RightToLeft;
    s->SetValue(0.5f);
    EXPECT_NEAR(fill->WorldRect().x, 100, 1e-3f);
}

// ---- Toggle group

class ToggleGroupTest : public UiFixture {
protected:
    // Builds three toggles in one group, none of them switched on by the test. The first frame
    // makes the group switch on "a", so tests that compare the log clear it first.
    ToggleGroupTest() {
        auto* root = rt.ActiveScene().CreateObject("Tabs");
        group = root->AddComponent<ToggleGroup>();
        for (const char* name : {"a", "b", "c"}) {
            auto* t = root->CreateChild(name)->AddComponent<Toggle>();
            t->SetGroup(group);
            // The name is captured as a pointer to a string literal, which stays valid after the
            // loop.
            t->onValueChanged.AddListener(
                [this, name](bool on) { log.push_back(std::string(name) + (on ? "+" : "-")); });
            toggles.push_back(t);
        }
        Frame();  // the group's first frame leaves one toggle on
    }
    // The states in order of creation: a, b, c.
    std::vector<bool> States() const {
        std::vector<bool> out;
        for (auto* t : toggles) out.push_back(t->IsOn());
        return out;
    }
    ToggleGroup* group = nullptr;
    std::vector<Toggle*> toggles;
    // One entry for each report: the toggle's name with + for on and - for off.
    std::vector<std::string> log;
};

// The toggle that gives way reports before the new one: "a-", then "c+". The silent setter keeps
// the one-on rule as well, and silences the toggle it switches off along with its own report.
TEST_F(ToggleGroupTest, TurningOneOnTurnsTheOthersOff) {
    EXPECT_EQ(States(), (std::vector<bool>{true, false, false}));
    log.clear();
    toggles[2]->SetIsOn(true);
    EXPECT_EQ(States(), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(log, (std::vector<std::string>{"a-", "c+"}));
    log.clear();
    toggles[1]->SetIsOnWithoutNotify(true);
    EXPECT_EQ(States(), (std::vector<bool>{false, true, false}));
    EXPECT_TRUE(log.empty());
}

// Switching off the last one is refused without a report, as the state never changed for the
// listeners. With allowSwitchOff the same call goes through and the group may be left with none
// on.
TEST_F(ToggleGroupTest, TheLastOneOnStaysOnUnlessSwitchingOffIsAllowed) {
    log.clear();
    toggles[0]->SetIsOn(false);
    EXPECT_EQ(States(), (std::vector<bool>{true, false, false}));
    EXPECT_TRUE(log.empty());
    group->allowSwitchOff = true;
    toggles[0]->SetIsOn(false);
    EXPECT_EQ(States(), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(log, (std::vector<std::string>{"a-"}));
}

// An inactive toggle leaves the group's list, so switching it on doesn't touch "a" and two are on
// together. On its return the toggle that rejoins wins, and "a" goes off.
TEST_F(ToggleGroupTest, InactiveTogglesTakeNoPart) {
    toggles[1]->Owner()->SetActive(false);
    toggles[1]->SetIsOn(true);  // outside the group while inactive
    EXPECT_EQ(States(), (std::vector<bool>{true, true, false}));
    EXPECT_EQ(group->Toggles().size(), 2u);
    toggles[1]->Owner()->SetActive(true);  // rejoins switched on: the others give way
    EXPECT_EQ(States(), (std::vector<bool>{false, true, false}));
}

// ---- Input field

class InputFieldTest : public UiFixture {
protected:
    InputFieldTest() {
        field = rt.ActiveScene().CreateObject("Input")->AddComponent<InputField>();
        // Gets the whole new text at each change, while the other list gets the text at the end of
        // an edit.
        field->onValueChanged.AddListener([this](const std::string& t) { changes.push_back(t); });
        field->onEndEdit.AddListener([this](const std::string& t) { ended.push_back(t); });
    }
    InputField* field = nullptr;
    std::vector<std::string> changes, ended;
};

TEST_F(InputFieldTest, TheValidationHookSeesTheTextBeforeTheCharacterAndMayReplaceIt) {
    struct Seen {
        std::string text;
        int index;
        char32_t ch;
    };
    std::vector<Seen> seen;
    // The return type has to be spelled out: the returns below have different integer types, and
    // the compiler couldn't deduce one from them. Returning 0 refuses the character; anything else
    // is inserted in its place.
    field->onValidateInput = [&](const std::string& text, int index, char32_t ch) -> char32_t {
        seen.push_back({text, index, ch});
        if (ch >= U'0' && ch <= U'9') return 0;  // refused
        return ch >= U'a' && ch <= U'z' ? ch - U'a' + U'A' : ch;
    };
    // "a" goes in as "A", "1" is refused, and "b" is then offered with the text "A" at index 1.
    // The refused character is seen by the hook but causes no change report.
    field->Type("a1b");
    EXPECT_EQ(field->GetText(), "AB");
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].text, "");
    EXPECT_EQ(seen[2].text, "A");
    EXPECT_EQ(seen[2].index, 1);
    EXPECT_EQ(seen[1].ch, U'1');
    EXPECT_EQ(changes, (std::vector<std::string>{"A", "AB"}));
    // Typing in the middle inserts at the caret.
    field->SetCaretPosition(1);
    // Two bytes in UTF-8, but the hook gets it as one character, at index 1 between "A" and "B".
    // It is outside a to z, so it goes in unchanged.
    field->Type("é");
    EXPECT_EQ(field->GetText(), "AéB");
    EXPECT_EQ(seen.back().index, 1);
    EXPECT_EQ(seen.back().ch, U'é');
}

TEST_F(InputFieldTest, EnterEndsASingleLineEdit) {
    // The line break ends the edit and takes the focus away, and the rest, "there", is dropped.
    field->Type("hi\nthere");
    EXPECT_EQ(field->GetText(), "hi");
    EXPECT_EQ(ended, (std::vector<std::string>{"hi"}));
    EXPECT_FALSE(field->IsFocused());
    field->lineType = InputLineType::MultiLineNewline;
    // With several lines allowed the same character becomes part of the text, and the edit goes on
    // until EndEdit.
    field->Type("\nx");
    EXPECT_EQ(field->GetText(), "hi\nx");
    field->EndEdit();
    EXPECT_EQ(ended.back(), "hi\nx");
}

TEST_F(InputFieldTest, TheCharacterLimitCountsCharacters) {
    field->characterLimit = 3;
    // Four characters in six bytes. The limit of 3 keeps "ñañ", which is five bytes, so bytes
    // aren't what is counted. Text set by code is cut in the same way.
    field->Type("ñañu");
    EXPECT_EQ(field->GetText(), "ñañ");
    field->SetText("abcdef");
    EXPECT_EQ(field->GetText(), "abc");
}

TEST_F(InputFieldTest, TextSetByCodeReportsOnlyChanges) {
    field->SetText("one");
    field->SetText("one");
    field->SetTextWithoutNotify("two");
    EXPECT_EQ(changes, (std::vector<std::string>{"one"}));
    field->SetText("a\nb");  // a single-line field keeps no line breaks
    EXPECT_EQ(field->GetText(), "ab");
    // Typing is ignored in a field that isn't interactable, so the text stays "ab".
    field->SetInteractable(false);
    field->Type("zzz");
    EXPECT_EQ(field->GetText(), "ab");
}

// ---- Drop-down list

TEST_F(UiFixture, DropdownKeepsAValidChoiceAndShowsIt) {
    auto* o = rt.ActiveScene().CreateObject("Dropdown");
    auto* caption = o->CreateChild("Label")->AddComponent<Text>();
    auto* d = o->AddComponent<Dropdown>();
    d->captionText = Ref<Text>(caption);
    std::vector<int> seen;
    d->onValueChanged.AddListener([&](int v) { seen.push_back(v); });
    d->SetValue(1);  // no options yet: ignored
    EXPECT_TRUE(seen.empty());
    // The first option is shown at once, and no change is reported: the list of reports checked
    // below holds just the 2.
    d->AddOptions({"Low", "Mid", "High"});
    EXPECT_EQ(caption->text, "Low");
    // An index past the end is brought back to the last option, and listeners get the corrected 2,
    // not 7.
    d->SetValue(7);
    EXPECT_EQ(d->Value(), 2);
    EXPECT_EQ(caption->text, "High");
    d->SetValueWithoutNotify(0);
    EXPECT_EQ(seen, (std::vector<int>{2}));
    // Writing to an option directly goes past the control, so the caption is brought up to date by
    // the explicit refresh.
    d->options[0].text = "Lowest";
    d->RefreshShownValue();
    EXPECT_EQ(caption->text, "Lowest");
    d->ClearOptions();
    EXPECT_EQ(caption->text, "");
    EXPECT_EQ(d->Value(), 0);
}

// ---- Image

TEST_F(UiFixture, ImageFillStaysInsideZeroToOne) {
    auto* img = rt.ActiveScene().CreateObject("I")->AddComponent<Image>();
    img->SetFillAmount(1.5f);
    EXPECT_FLOAT_EQ(img->FillAmount(), 1);
    img->SetFillAmount(-0.5f);
    EXPECT_FLOAT_EQ(img->FillAmount(), 0);
    RefContext ctx;
    // A value loaded straight into the field is held to 1 as well, like one that comes through the
    // setter.
    TypeRegistry::Instance().LoadFields(*img, Json::parse(R"({"fillAmount": 3})"), ctx, "/i");
    EXPECT_FLOAT_EQ(img->FillAmount(), 1);
}

TEST_F(UiFixture, ImageNativeSizeIsTheSpritesPixelSize) {
    auto* canvas = MakeCanvas("Canvas");
    auto* o = canvas->CreateChild("Icon");
    auto* r = o->AddComponent<RectTransform>();
    r->SetAnchorMin({0, 0});
    r->SetAnchorMax({1, 1});
    auto* img = o->AddComponent<Image>();
    img->SetNativeSize();  // no sprite: nothing changes
    // Stretched between anchors 0 and 1, the width is the parent's plus the size delta: 800 + 100.
    EXPECT_NEAR(r->WorldRect().width, 900, 1e-3f);
    // Four bytes per pixel. The sprite covers a 64 x 32 part of this texture, and it is that
    // part's size the image must take, not 128 x 64.
    Texture atlas("atlas", 128, 64, std::vector<uint8_t>(128 * 64 * 4));
    Sprite sprite("icon", &atlas, {16, 8, 64, 32});
    img->sprite = Ref<Sprite>(&sprite);
    img->SetNativeSize();
    EXPECT_NEAR(r->WorldRect().width, 64, 1e-3f);
    EXPECT_NEAR(r->WorldRect().height, 32, 1e-3f);
    // The anchors are brought together, since between spread anchors the size would still follow
    // the parent.
    EXPECT_EQ(r->AnchorMax(), r->AnchorMin());
    // A raw image's native size is the shown part of its texture.
    auto* raw = canvas->CreateChild("Raw");
    auto* rr = raw->AddComponent<RectTransform>();
    auto* ri = raw->AddComponent<RawImage>();
    ri->texture = Ref<Texture>(&atlas);
    // The left half of the texture at full height: 0.5 * 128 = 64 by 1 * 64 = 64.
    ri->uvRect = {0, 0, 0.5f, 1};
    ri->SetNativeSize();
    EXPECT_NEAR(rr->WorldRect().width, 64, 1e-3f);
    EXPECT_NEAR(rr->WorldRect().height, 64, 1e-3f);
}

// ---- Scroll view

TEST_F(UiFixture, ScrollRectNormalizedPositionMovesTheContent) {
    auto* canvas = MakeCanvas("Canvas");
    auto* view = MakeRect(canvas, "View", {0, 0, 200, 400});
    auto* content = view->CreateChild("Content")->AddComponent<RectTransform>();
    // Pinned to the view's top edge with the pivot at its own top. The content is 1000 high in a
    // view of 400, which leaves 600 to scroll.
    content->SetAnchorMin({0, 1});
    content->SetAnchorMax({1, 1});
    content->SetPivot({0.5f, 1});
    content->SetSizeDelta({0, 1000});
    content->SetAnchoredPosition({0, 0});
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->content = Ref<RectTransform>(content);
    scroll->movementType = MovementType::Clamped;
    std::vector<Vector2> seen;
    scroll->onValueChanged.AddListener([&](Vector2 v) { seen.push_back(v); });

    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1);  // top of the content showing
    // Position 0 shows the bottom: the content's lower edge meets the view's at y 0. At 0.5 it
    // lies half of the 600 below, at -300.
    scroll->SetVerticalNormalizedPosition(0);
    EXPECT_NEAR(content->WorldRect().y, 0, 1e-3f);
    // Fatal if the report is missing, because the list is indexed next. It came during the call,
    // without a frame.
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_NEAR(seen[0].y, 0, 1e-5f);
    scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_NEAR(content->WorldRect().y, -300, 1e-3f);
    scroll->SetVerticalNormalizedPosition(2);  // clamped
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1, 1e-5f);
    // The content as wide as the view can't scroll sideways.
    scroll->SetHorizontalNormalizedPosition(1);
    EXPECT_NEAR(content->WorldRect().x, 0, 1e-3f);
    // A change of content size that moves the position is reported at the end of the frame.
    scroll->SetVerticalNormalizedPosition(0);
    size_t before = seen.size();
    // The content stays 600 above its top position while the range grows to 2000 - 400 = 1600.
    // That leaves 1000 below the view, so the position goes from 0 to 1000 / 1600 = 0.625 with no
    // scroll call, and the frame reports it once.
    content->SetSizeDelta({0, 2000});  // grows downwards from its top pivot
    Frame();
    ASSERT_EQ(seen.size(), before + 1);
    EXPECT_NEAR(seen.back().y, 1000.0f / 1600, 1e-4f);
}

}  // namespace
}  // namespace tw::test
