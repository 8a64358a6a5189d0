/*
 * Builds small canvases, asks for the draw list and checks which graphics are in it, in what order
 * and with what colour, text and clip. The list is computed from the scene on each call, so a
 * changed toggle shows in the next one.
 */
#include "engine/ui/UiDrawList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace tw::test {
namespace {

std::vector<std::string> Names(const std::vector<UiDrawItem>& items) {
    std::vector<std::string> out;
    for (auto& i : items) out.push_back(i.graphic->Owner()->Name());
    return out;
}

TEST_F(UiFixture, DrawListRunsBackToFrontBySortingOrderThenHierarchy) {
    // Created first but with the higher sorting order, so creation order alone would put it in the
    // wrong place.
    auto* top = MakeCanvas("Top", 2);
    MakeImage(top, "top", {0, 0, 10, 10});
    auto* base = MakeCanvas("Base", 0);
    MakeImage(base, "back", {0, 0, 10, 10});
    auto* front = MakeImage(base, "front", {0, 0, 10, 10});
    auto* label = MakeRect(front, "label", {0, 0, 10, 10})->AddComponent<Text>();
    label->text = "Hi";
    label->fontSize = 18;
    // An image with no canvas above it must not appear in the list.
    rt.ActiveScene().CreateObject("NoCanvas")->AddComponent<RectTransform>()->Owner()->AddComponent<Image>();
    auto items = BuildUiDrawList(rt);
    EXPECT_EQ(Names(items), (std::vector<std::string>{"back", "front", "label", "top"}));
    EXPECT_EQ(items[2].kind, UiDrawKind::Text);
    EXPECT_EQ(items[2].text, "Hi");
    EXPECT_EQ(items[2].fontSize, 18);
    EXPECT_EQ(items[0].bounds, (Rect{0, 0, 10, 10}));
}

TEST_F(UiFixture, DrawListAppliesGroupsMasksAndHiddenMarks) {
    auto* canvas = MakeCanvas("Canvas");
    auto* faded = MakeImage(canvas, "faded", {0, 0, 10, 10});
    // Group alpha multiplies the graphic's own: 0.8 * 0.5 = 0.4. At a group alpha of 0 the graphic
    // is left out.
    faded->GetComponent<Image>()->color = {1, 1, 1, 0.8f};
    faded->AddComponent<CanvasGroup>()->alpha = 0.5f;
    MakeImage(canvas, "gone", {0, 0, 10, 10})->AddComponent<CanvasGroup>()->alpha = 0;

    auto* view = MakeImage(canvas, "view", {100, 100, 50, 50});
    // The mask still clips although its own image is not drawn. "clipped" starts at (125, 125) and
    // overlaps the view, while "outside" starts at x = 300 and is dropped.
    view->AddComponent<Mask>()->showMaskGraphic = false;
    MakeImage(view, "clipped", {25, 25, 100, 100});
    MakeImage(view, "outside", {200, 0, 10, 10});

    auto* toggle = MakeRect(canvas, "toggle", {0, 0, 10, 10})->AddComponent<Toggle>();
    auto* check = MakeImage(toggle->Owner(), "check", {0, 0, 10, 10})->GetComponent<Image>();
    toggle->graphic = Ref<Graphic>(check);
    toggle->SetIsOn(true);
    // Going on and then off leaves the check mark hidden, so it is missing until the toggle is set
    // again.
    toggle->SetIsOn(false);

    auto items = BuildUiDrawList(rt);
    EXPECT_EQ(Names(items), (std::vector<std::string>{"faded", "clipped"}));
    EXPECT_FLOAT_EQ(items[0].color.a, 0.4f);
    EXPECT_TRUE(items[1].clipped);
    EXPECT_EQ(items[1].clip, (Rect{100, 100, 50, 50}));
    toggle->SetIsOn(true);
    EXPECT_EQ(Names(BuildUiDrawList(rt)).back(), "check");
}

}  // namespace
}  // namespace tw::test
