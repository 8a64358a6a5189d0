/*
 * Drives simulated pointer and key input through a small running scene and checks which UI objects
 * hear of it. The tests build canvases with the fixture's helpers, then press, move and release at
 * points given in the same coordinates as the rectangles, with y growing upwards. Outcomes gather
 * in two lists held by the fixture: button listeners add names to clicks, and Recorder components
 * add object and event names to log. Both lists keep growing until a test clears them, so a later
 * expectation counts everything since the test began.
 */
#include "engine/ui/EventSystem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace tw::test {
namespace {

// Records every pointer event it receives, as a touch relay would pass them on.
struct Recorder : Behaviour,
                  PointerEnterHandler,
                  PointerExitHandler,
                  PointerDownHandler,
                  PointerUpHandler,
                  PointerClickHandler,
                  BeginDragHandler,
                  DragHandler,
                  EndDragHandler,
                  DropHandler {
    // Borrowed from the fixture, not owned. It has to be set before the first event arrives,
    // because Add writes through it without a check; Record does so as soon as it has added the
    // component.
    std::vector<std::string>* log = nullptr;
    int lastClickCount = 0;
    // Entries read like "T:down", so several recorders can share one list and the order between
    // objects is kept.
    void Add(const char* what) { log->push_back(Owner()->Name() + ":" + what); }
    void OnPointerEnter(PointerEventData&) override { Add("enter"); }
    void OnPointerExit(PointerEventData&) override { Add("exit"); }
    void OnPointerDown(PointerEventData&) override { Add("down"); }
    void OnPointerUp(PointerEventData&) override { Add("up"); }
    void OnPointerClick(PointerEventData& e) override {
        lastClickCount = e.clickCount;
        Add("click");
    }
    void OnBeginDrag(PointerEventData&) override { Add("begin"); }
    void OnDrag(PointerEventData&) override { Add("drag"); }
    void OnEndDrag(PointerEventData&) override { Add("end"); }
    void OnDrop(PointerEventData&) override { Add("drop"); }
};

class EventSystemTest : public UiFixture {
protected:
    EventSystemTest() {
        events = MakeEventSystem();
        eventsRef = Ref<EventSystem>(events);
    }
    // The event system goes first: leaving, it still tells recorders, whose log is ours.
    ~EventSystemTest() override {
        // Members of this class are destroyed after this body but before the UiFixture part, so an
        // event logged during the base's teardown would land in a dead vector. The reference turns
        // null if the event system has already been destroyed, and then nothing is left to do.
        if (auto* e = eventsRef.Get()) DestroyImmediate(e->Owner());
    }
    // The image gives the pointer something to hit, and the button on the same object answers the
    // click. The listener captures the name by value, since the caller's string may be a temporary
    // that is gone when a click arrives.
    Button* MakeButton(SceneObject* parent, const std::string& name, Rect r) {
        auto* o = MakeImage(parent, name, r);
        auto* b = o->AddComponent<Button>();
        b->onClick.AddListener([this, name] { clicks.push_back(name); });
        return b;
    }
    Recorder* Record(SceneObject* o) {
        auto* r = o->AddComponent<Recorder>();
        r->log = &log;
        return r;
    }
    EventSystem* events = nullptr;
    Ref<EventSystem> eventsRef;
    std::vector<std::string> clicks, log;
};

// One pairing of sorting orders for two overlapping canvases, with the button that has to win the
// shared area.
struct OrderCase {
    const char* name;
    int firstOrder, secondOrder;
    const char* expected;
};

class ClickRouting : public EventSystemTest, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(ClickRouting, GoesToTheTopMostCanvasThenTheLaterInHierarchy) {
    const auto& c = GetParam();
    // The squares span 100 to 300 and 150 to 350 on both axes, so (200, 200) lies in both and
    // (120, 120) in the first alone. The second click shows that a canvas beaten in the overlap
    // can still be reached where nothing covers it.
    MakeButton(MakeCanvas("First", c.firstOrder), "first", {100, 100, 200, 200});
    MakeButton(MakeCanvas("Second", c.secondOrder), "second", {150, 150, 200, 200});
    Click({200, 200});  // inside both
    EXPECT_EQ(clicks, (std::vector<std::string>{c.expected}));
    clicks.clear();
    Click({120, 120});  // only the first
    EXPECT_EQ(clicks, (std::vector<std::string>{"first"}));
}

INSTANTIATE_TEST_SUITE_P(Cases, ClickRouting,
                         ::testing::Values(OrderCase{"SameOrderLaterWins", 0, 0, "second"},
                                           OrderCase{"HigherOrderWins", 5, 0, "first"},
                                           OrderCase{"HigherSecondWins", 0, 3, "second"},
                                           OrderCase{"NegativeOrders", -1, -2, "first"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EventSystemTest, NestedCanvasOverridingSortingJumpsAbove) {
    auto* canvas = MakeCanvas("Root");
    auto* low = MakeRect(canvas, "LowLayer", {0, 0, 800, 600});
    low->AddComponent<Canvas>();
    auto* lowCanvas = low->GetComponent<Canvas>();
    // Without the override, "high" would win as the later sibling. With it, order 10 is compared
    // with the root canvas's 0.
    lowCanvas->overrideSorting = true;
    lowCanvas->sortingOrder = 10;
    MakeButton(low, "low", {0, 0, 100, 100});
    MakeButton(canvas, "high", {0, 0, 100, 100});  // later in the hierarchy, but order 0
    Click({50, 50});
    EXPECT_EQ(clicks, (std::vector<std::string>{"low"}));
}

TEST_F(EventSystemTest, PressAndReleaseGiveDownUpClickInOrder) {
    auto* canvas = MakeCanvas("Canvas");
    auto* target = MakeImage(canvas, "T", {0, 0, 100, 100});
    auto* rec = Record(target);
    MoveTo({50, 50});
    Click({50, 50});
    MoveTo({400, 400});
    EXPECT_EQ(log, (std::vector<std::string>{"T:enter", "T:down", "T:up", "T:click", "T:exit"}));
    EXPECT_EQ(rec->lastClickCount, 1);
    // The half second ends the run of clicks, so the next one counts as 1 again; the one straight
    // after it is counted as 2.
    rt.Step(0.5f);
    Click({50, 50});
    EXPECT_EQ(rec->lastClickCount, 1);
    Click({50, 50});
    EXPECT_EQ(rec->lastClickCount, 2);  // two quick presses on one object
}

TEST_F(EventSystemTest, EnterAndExitFollowTheHierarchy) {
    auto* canvas = MakeCanvas("Canvas");
    auto* panel = MakeImage(canvas, "Panel", {0, 0, 400, 400});
    auto* a = MakeImage(panel, "A", {0, 0, 100, 100});
    auto* b = MakeImage(panel, "B", {200, 0, 100, 100});
    Record(panel);
    Record(a);
    Record(b);
    // The four stops are over A, over B, over bare panel and outside. Going from A to B stays
    // within Panel, so Panel gets neither exit nor enter there. On the way in the child is told
    // before its parent.
    MoveTo({50, 50});
    MoveTo({250, 50});
    MoveTo({150, 300});
    MoveTo({700, 500});
    EXPECT_EQ(log, (std::vector<std::string>{"A:enter", "Panel:enter", "A:exit", "B:enter", "B:exit",
                                             "Panel:exit"}));
}

TEST_F(EventSystemTest, ReleasingElsewhereIsNoClick) {
    auto* canvas = MakeCanvas("Canvas");
    MakeButton(canvas, "a", {0, 0, 100, 100});
    MakeButton(canvas, "b", {200, 0, 100, 100});
    // The press lands on "a" and the release on "b". A click needs both on the same button, so
    // neither listener runs.
    Press({50, 50});
    rt.GetInput().PointerMove({60, 50});
    Frame();
    Release({250, 50});
    EXPECT_TRUE(clicks.empty());
}

TEST_F(EventSystemTest, ChildGraphicsPassTheClickToTheirButton) {
    auto* canvas = MakeCanvas("Canvas");
    auto* button = MakeButton(canvas, "ok", {0, 0, 200, 100});
    auto* label = MakeRect(button->Owner(), "Label", {10, 10, 180, 80});
    label->AddComponent<Text>()->text = "OK";  // a raycast target of its own
    // The point lies on the label, which has no click handler, so the click climbs to the button
    // that is its parent.
    Click({100, 50});
    EXPECT_EQ(clicks, (std::vector<std::string>{"ok"}));
}

TEST_F(EventSystemTest, WhatLetsThePointerThrough) {
    auto* below = MakeCanvas("Below");
    MakeButton(below, "below", {0, 0, 100, 100});
    auto* above = MakeCanvas("Above", 1);
    auto* cover = MakeImage(above, "Cover", {0, 0, 100, 100});
    auto* coverImage = cover->GetComponent<Image>();

    Click({50, 50});
    EXPECT_TRUE(clicks.empty());  // the cover takes the press

    // From here on each obstacle is lifted, tested and put back, so one click tests one setting.
    // The count rises only when "below" was reached.
    coverImage->raycastTarget = false;
    Click({50, 50});
    EXPECT_EQ(clicks.size(), 1u);
    coverImage->raycastTarget = true;

    auto* group = above->AddComponent<CanvasGroup>();
    group->blocksRaycasts = false;
    Click({50, 50});
    EXPECT_EQ(clicks.size(), 2u);
    group->blocksRaycasts = true;

    // Seen from behind (turned half round): ignored by default, hit when asked.
    cover->GetComponent<RectTransform>()->SetPivot({0.5f, 0.5f});
    // Pivot and position together keep the cover on 0 to 100 while it turns about its own centre.
    // Turned about an edge it would swing away from (50, 50), and the click would get through for
    // the wrong reason.
    cover->GetComponent<RectTransform>()->SetAnchoredPosition({50, 50});
    cover->GetTransform()->localRotation = Quaternion::Euler(0, 180, 0);
    Click({50, 50});
    EXPECT_EQ(clicks.size(), 3u);
    // The count stays at 3, because the reversed cover now takes the click again.
    above->GetComponent<GraphicRaycaster>()->ignoreReversedGraphics = false;
    Click({50, 50});
    EXPECT_EQ(clicks.size(), 3u);

    // A disabled raycaster makes the whole canvas unreachable.
    above->GetComponent<GraphicRaycaster>()->SetEnabled(false);
    Click({50, 50});
    EXPECT_EQ(clicks.size(), 4u);
}

TEST_F(EventSystemTest, NonInteractableGroupsStopClicksButStillBlock) {
    auto* below = MakeCanvas("Below");
    MakeButton(below, "below", {0, 0, 100, 100});
    auto* above = MakeCanvas("Above", 1);
    MakeButton(above, "above", {0, 0, 100, 100});
    // Only interactable is switched off, so the upper button still catches the ray. It refuses the
    // click, and "below" never sees it.
    above->AddComponent<CanvasGroup>()->interactable = false;
    Click({50, 50});
    EXPECT_TRUE(clicks.empty());
}

TEST_F(EventSystemTest, MasksClipHits) {
    auto* canvas = MakeCanvas("Canvas");
    auto* view = MakeImage(canvas, "View", {0, 0, 100, 100});
    view->AddComponent<RectMask2D>();
    MakeButton(view, "inside", {50, 0, 200, 100});  // sticks out to the right
    // The button spans x 50 to 250 but the view ends at 100. So 75 is on its visible part, while
    // 175 is inside its rectangle and clipped away.
    Click({75, 50});
    EXPECT_EQ(clicks, (std::vector<std::string>{"inside"}));
    Click({175, 50});
    EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(EventSystemTest, DraggingAScrollViewCancelsTheClickOnItsContent) {
    auto* canvas = MakeCanvas("Canvas");
    auto* view = MakeImage(canvas, "View", {0, 0, 200, 200});
    auto* content = view->CreateChild("Content")->AddComponent<RectTransform>();
    content->SetAnchorMin({0, 1});
    content->SetAnchorMax({1, 1});
    content->SetPivot({0.5f, 1});
    content->SetSizeDelta({0, 1000});
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->content = Ref<RectTransform>(content);
    scroll->horizontal = false;
    scroll->movementType = MovementType::Unrestricted;
    scroll->inertia = false;  // the content stays where the pointer left it
    MakeButton(content->Owner(), "item", {0, 900, 200, 100});  // the top row, visible
    Record(view);

    // The press hits the item, yet the drag goes to the view, the nearest ancestor that handles
    // drags. The 5 units of the first move stay under the threshold; the second move starts the
    // drag at y 190, and only the way from there to 195 scrolls the content, hence 5 and not 45.
    Press({100, 150});
    MoveTo({100, 155});  // under the drag threshold
    MoveTo({105, 190});
    MoveTo({110, 195});
    Release({110, 195});
    EXPECT_TRUE(clicks.empty());
    // Vertical only, by the pointer's way since the drag began.
    EXPECT_NEAR(content->AnchoredPosition().y, 5, 1e-3f);
    EXPECT_NEAR(content->AnchoredPosition().x, 0, 1e-3f);
    // The view logs no down, since the button took the press. The move that begins the drag also
    // delivers a first drag event, and the drop comes before the end.
    EXPECT_EQ(log, (std::vector<std::string>{"View:enter", "View:begin", "View:drag", "View:drag",
                                             "View:drop", "View:end"}));
}

TEST_F(EventSystemTest, SliderFollowsThePointerAtOnce) {
    auto* canvas = MakeCanvas("Canvas");
    auto* o = MakeImage(canvas, "Slider", {100, 100, 200, 20});
    auto* slider = o->AddComponent<Slider>();
    // The slider covers x 100 to 300, so 150 gives 50 / 200 = 0.25 and 250 gives 0.75. At 900 the
    // value stops at 1, and the drag goes on although the pointer has left the slider.
    Press({150, 110});
    EXPECT_NEAR(slider->Value(), 0.25f, 1e-4f);
    MoveTo({152, 110});  // no threshold for sliders
    MoveTo({250, 110});
    EXPECT_NEAR(slider->Value(), 0.75f, 1e-4f);
    MoveTo({900, 110});
    Release({900, 110});
    EXPECT_FLOAT_EQ(slider->Value(), 1);
}

TEST_F(EventSystemTest, PressingSelectsAndSubmitClicksTheSelectedButton) {
    auto* canvas = MakeCanvas("Canvas");
    auto* button = MakeButton(canvas, "ok", {0, 0, 100, 100});
    Click({50, 50});
    EXPECT_EQ(events->SelectedObject(), button->Owner());
    EXPECT_EQ(button->CurrentState(), SelectionState::Selected);
    // The key press is acted on during the frame that follows it, and adds the second "ok" without
    // any pointer.
    rt.GetInput().KeyDown("return");
    Frame();
    rt.GetInput().KeyUp("return");
    EXPECT_EQ(clicks, (std::vector<std::string>{"ok", "ok"}));
    Click({500, 500});  // empty space
    EXPECT_EQ(events->SelectedObject(), nullptr);
}

TEST_F(EventSystemTest, OnlyTheCurrentEventSystemRoutes) {
    auto* second = MakeEventSystem();
    // The system made first stays current while it is enabled; disabling it hands the routing to
    // the second.
    EXPECT_EQ(EventSystem::Current(rt), events);
    MakeButton(MakeCanvas("Canvas"), "ok", {0, 0, 100, 100});
    Click({50, 50});
    EXPECT_EQ(clicks.size(), 1u);  // not twice
    events->SetEnabled(false);
    EXPECT_EQ(EventSystem::Current(rt), second);
    Click({50, 50});
    EXPECT_EQ(clicks.size(), 2u);
}

TEST_F(EventSystemTest, AClickListenerMayDestroyTheWholeScreen) {
    auto* canvas = MakeCanvas("Canvas");
    auto* button = MakeButton(canvas, "close", {0, 0, 100, 100});
    Record(button->Owner());
    Ref<SceneObject> screen(canvas);
    // Listeners run in the order they were added, so "close" is recorded before the canvas goes.
    // The button, its recorder and the running event's target all vanish in the middle of the
    // dispatch.
    button->onClick.AddListener([canvas] { DestroyImmediate(canvas); });
    Click({50, 50});
    EXPECT_FALSE(screen);
    EXPECT_EQ(clicks, (std::vector<std::string>{"close"}));
    // Moving and clicking again shows that no hover, press or selection still leads to the
    // destroyed objects.
    MoveTo({60, 60});
    Click({60, 60});  // nothing left to hit
    EXPECT_FALSE(events->IsPointerOverUi());
}

}  // namespace
}  // namespace tw::test
