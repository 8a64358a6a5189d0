// The touch relay under simulated input: each event to its own handler, in the event system's
// order, with the object; an object without handlers swallows events silently.
#include "framework/ui/UITouchEvent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/engine/ui/UiFixture.h"
#include "tests/support/ErrorCapture.h"
#include "framework/ui/UiFrameworkTypes.h"

namespace {

using M_Component::UITouchEvent;
using M_Core::UITouchEventType;

// Puts a relay on an image inside a canvas and feeds it simulated pointer input through an event
// system made for each test. The relay's handlers are set by the tests, and captured error lines
// show whether anything complained.
class UITouchEventTest : public tw::test::UiFixture {
protected:
    UITouchEventTest() {
        RegisterUiFrameworkTypes();
        eventsRef = tw::Ref<tw::EventSystem>(MakeEventSystem());
        target = MakeImage(MakeCanvas("Canvas"), "Target", {100, 100, 100, 100});
        relay = target->AddComponent<UITouchEvent>();
    }
    ~UITouchEventTest() override {
        // This runs before the base fixture is destroyed. The reference is checked first because
        // the event system may already be gone.
        if (auto* e = eventsRef.Get()) tw::DestroyImmediate(e->Owner());
    }
    void Run() {
        while (rt.SimulatedInput().Pending()) Frame();
        // One more frame after the queue is empty, so that the last input has been handled before
        // the test checks its results.
        Frame();
    }
    twtest::ErrorCapture errors;
    tw::Ref<tw::EventSystem> eventsRef;
    tw::SceneObject* target = nullptr;
    UITouchEvent* relay = nullptr;
};

TEST_F(UITouchEventTest, PressAndReleaseRelayDownUpClickInOrder) {
    std::vector<std::string> seen;
    auto record = [&](const char* what) {
        // seen is held by reference and must outlive the input run; what is a copied pointer to a
        // string literal. Positions are cut to whole numbers, giving entries such as down@150.
        return [&seen, what, this](tw::SceneObject* o, tw::PointerEventData& e) {
            EXPECT_EQ(o, target);
            seen.push_back(std::string(what) + "@" + std::to_string(static_cast<int>(e.position.x)));
        };
    };
    // PointerHandlerFor gives the address of the relay's own handler slot, and assigning through
    // it installs the handler. It is dereferenced unchecked, so the list may hold only types that
    // have a slot.
    for (auto [type, name] : {std::pair{UITouchEventType::ON_POINTER_DOWN, "down"},
                              std::pair{UITouchEventType::ON_POINTER_UP, "up"},
                              std::pair{UITouchEventType::ON_POINTER_CLICK, "click"},
                              std::pair{UITouchEventType::ON_BEGIN_DRAG, "begin"},
                              std::pair{UITouchEventType::ON_END_DRAG, "end"}})
        *relay->PointerHandlerFor(type) = record(name);
    rt.SimulatedInput().Click({150, 150});
    Run();
    EXPECT_EQ(seen, (std::vector<std::string>{"down@150", "up@150", "click@150"}));

    seen.clear();
    rt.SimulatedInput().Drag({120, 150}, {180, 150}, 3);
    Run();
    // Three steps from 120 to 180 move by 20 each, so the drag begins at 140. The move to 160 adds
    // no entry because no drag handler is recorded. Releasing over the same object still clicks,
    // and the end of the drag comes last.
    EXPECT_EQ(seen, (std::vector<std::string>{"down@120", "begin@140", "up@180", "click@180", "end@180"}));
}

TEST_F(UITouchEventTest, EventsWithoutHandlersEndHereSilently) {
    int parentClicks = 0;
    auto* parentRelay = target->Parent()->AddComponent<UITouchEvent>();
    parentRelay->_pointerClickHandler = [&](tw::SceneObject*, tw::PointerEventData&) { ++parentClicks; };
    rt.SimulatedInput().Click({150, 150});
    rt.SimulatedInput().Drag({150, 150}, {160, 190}, 2);
    rt.SimulatedInput().Wheel({0, 1});
    Run();
    // The parent has a click handler and the target has none; a count of 0 shows that the target's
    // relay takes the click even with nothing to call.
    EXPECT_EQ(parentClicks, 0);  // the event is not passed on
    EXPECT_TRUE(errors.lines.empty());
    // This type has no slot, so callers must be ready for null.
    EXPECT_EQ(relay->PointerHandlerFor(UITouchEventType::ON_POINTER_DOUBLE_CLICK), nullptr);
    EXPECT_FALSE(UITouchEvent::Relays(UITouchEventType::DEFAULT));
    EXPECT_TRUE(UITouchEvent::Relays(UITouchEventType::ON_CANCEL));
}

}  // namespace
