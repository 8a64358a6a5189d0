// Simulated input reaches UI objects through the event system exactly as a window's does.
#include "engine/platform/InputSimulator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"

namespace tw::test {
namespace {

// Records the order in which the handlers are called, so that a test can compare a whole gesture
// with one list. Only the scroll handler also keeps its data.
struct Relay : Behaviour,
               PointerEnterHandler,
               PointerDownHandler,
               PointerUpHandler,
               PointerClickHandler,
               BeginDragHandler,
               DragHandler,
               EndDragHandler,
               ScrollHandler {
    std::vector<std::string> log;
    Vector2 scrolled;
    void OnPointerEnter(PointerEventData&) override { log.push_back("enter"); }
    void OnPointerDown(PointerEventData&) override { log.push_back("down"); }
    void OnPointerUp(PointerEventData&) override { log.push_back("up"); }
    void OnPointerClick(PointerEventData&) override { log.push_back("click"); }
    void OnBeginDrag(PointerEventData&) override { log.push_back("begin"); }
    void OnDrag(PointerEventData&) override { log.push_back("drag"); }
    void OnEndDrag(PointerEventData&) override { log.push_back("end"); }
    void OnScroll(PointerEventData& e) override {
        log.push_back("scroll");
        scrolled = e.scrollDelta;
    }
};

class SimulatedInputTest : public UiFixture {
protected:
    SimulatedInputTest() {
        eventsRef = Ref<EventSystem>(MakeEventSystem());
        relay = MakeImage(MakeCanvas("Canvas"), "Target", {100, 100, 200, 200})->AddComponent<Relay>();
    }
    // Runs before the fixture's runtime is torn down, so the event system goes while the runtime
    // still exists. The reference yields null if the object is already gone.
    ~SimulatedInputTest() override {
        if (auto* e = eventsRef.Get()) DestroyImmediate(e->Owner());
    }
    InputSimulator& Sim() { return rt.SimulatedInput(); }
    // The limit of 1000 frames keeps a queue that never drains from hanging the test. The extra
    // frame lets the effects of the last step arrive.
    void RunUntilIdle() {
        for (int i = 0; i < 1000 && Sim().Pending(); ++i) Frame();
        Frame();
    }
    Ref<EventSystem> eventsRef;
    Relay* relay = nullptr;
};

TEST_F(SimulatedInputTest, ClickAndDragPathGoThroughTheEventSystem) {
    Sim().Click({150, 150});
    RunUntilIdle();
    EXPECT_EQ(relay->log, (std::vector<std::string>{"enter", "down", "up", "click"}));

    // Only the log is reset. The pointer still rests on the target, so the second gesture starts
    // with "down" and has no "enter".
    relay->log.clear();
    Sim().Drag({150, 150}, {150, 250}, 4);  // 25 px a frame, past the drag threshold at once
    EXPECT_EQ(Sim().Pending(), 6u);         // press, four moves, release
    RunUntilIdle();
    // The release lands on the object that was pressed, so a click is reported even after a drag,
    // between "up" and "end".
    EXPECT_EQ(relay->log, (std::vector<std::string>{"down", "begin", "drag", "drag", "drag", "drag", "up",
                                                    "click", "end"}));
    EXPECT_EQ(rt.GetInput().PointerPosition(), (Vector2{150, 250}));
}

TEST_F(SimulatedInputTest, WheelKeysAndTextReachTheirTargets) {
    // The wheel goes to whatever is under the pointer, so the pointer must be moved onto the
    // target first.
    Sim().Move({150, 150});
    Sim().Wheel({0, -2});
    RunUntilIdle();
    EXPECT_EQ(relay->log.back(), "scroll");
    EXPECT_EQ(relay->scrolled, (Vector2{0, -2}));

    auto* field = MakeImage(rt.FindObject("Canvas"), "Field", {400, 100, 200, 50})->AddComponent<InputField>();
    Sim().Click({450, 120});  // selects and focuses the field
    // The accented letter takes more than one byte in UTF-8 and must arrive whole. The second call
    // appends to the first.
    Sim().Text("hé");
    Sim().Text("!");
    RunUntilIdle();
    EXPECT_EQ(field->GetText(), "hé!");

    int submitted = 0;
    field->onEndEdit.AddListener([&](const std::string&) { ++submitted; });
    Sim().Key("return");
    RunUntilIdle();
    EXPECT_EQ(submitted, 1);
    EXPECT_FALSE(rt.GetInput().GetKey("return"));  // the key went up again
}

TEST_F(SimulatedInputTest, RightAndMiddleButtonsAreHeldWithoutTouchingThePointer) {
    Input& in = rt.GetInput();
    Sim().Press({150, 150}, MouseButton::Right);
    Sim().Press({150, 150}, MouseButton::Middle);
    // One queued step is applied per frame: the right press in this one, the middle press in the
    // next. After two frames the right button is held and the middle one has just gone down.
    Frame();
    EXPECT_TRUE(in.GetMouseButtonDown(MouseButton::Right));
    Frame();
    EXPECT_TRUE(in.GetMouseButton(MouseButton::Right));
    EXPECT_TRUE(in.GetMouseButtonDown(MouseButton::Middle));
    EXPECT_FALSE(in.PointerHeld());
    Sim().Release({150, 150}, MouseButton::Right);
    Frame();
    EXPECT_TRUE(in.GetMouseButtonUp(MouseButton::Right));
    EXPECT_TRUE(in.GetMouseButton(MouseButton::Middle));
    for (auto& e : relay->log) EXPECT_NE(e, "down") << "only the left button is the UI's pointer";
}

TEST_F(SimulatedInputTest, OneStepAFrameAndTimedStepsWait) {
    InputStep press;
    press.kind = InputStep::Kind::Press;
    press.value = {150, 150};
    press.at = 0.5;  // frames are 1/60 s
    Sim().Schedule(press);
    // This step has no time of its own, but the queue keeps its order, so it cannot overtake the
    // press.
    Sim().Release({150, 150});
    // 20 frames are about 0.33 s, short of the 0.5 s mark. The 15 further frames reach about 0.58
    // s, enough for the press and for the release one frame later.
    for (int i = 0; i < 20; ++i) Frame();
    EXPECT_TRUE(relay->log.empty());
    EXPECT_EQ(Sim().Pending(), 2u);  // the release waits behind the press
    for (int i = 0; i < 15; ++i) Frame();
    EXPECT_EQ(relay->log, (std::vector<std::string>{"enter", "down", "up", "click"}));

    InputStep quit;
    quit.kind = InputStep::Kind::Quit;
    quit.code = 3;
    Sim().Schedule(quit);
    Frame();
    EXPECT_TRUE(rt.QuitRequested());
    EXPECT_EQ(rt.ExitCode(), 3);
}

}  // namespace
}  // namespace tw::test
