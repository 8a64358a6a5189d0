// The scroll view under simulated drags and wheel steps: inertia, elastic and clamped edges,
// value changes on every movement.
#include "engine/ui/ScrollRect.h"

#include <gtest/gtest.h>

#include <vector>

#include "UiFixture.h"

namespace tw::test {
namespace {

// A 200 x 200 view at the screen's lower-left corner with content 1000 high, top edges together.
class ScrollRectTest : public UiFixture {
protected:
    ScrollRectTest() {
        eventsRef = Ref<EventSystem>(MakeEventSystem());
        auto* view = MakeImage(MakeCanvas("Canvas"), "View", {0, 0, 200, 200});
        content = view->CreateChild("Content")->AddComponent<RectTransform>();
        content->SetAnchorMin({0, 1});
        content->SetAnchorMax({1, 1});
        content->SetPivot({0.5f, 1});
        content->SetSizeDelta({0, 1000});
        scroll = view->AddComponent<ScrollRect>();
        scroll->content = Ref<RectTransform>(content);
        scroll->horizontal = false;
        scroll->onValueChanged.AddListener([this](Vector2 v) { values.push_back(v.y); });
        Frame();
    }
    ~ScrollRectTest() override {
        if (auto* e = eventsRef.Get()) DestroyImmediate(e->Owner());
    }
    float Y() const { return content->AnchoredPosition().y; }
    void Drag(float fromY, float toY, int moves) {
        rt.SimulatedInput().Drag({100, fromY}, {100, toY}, moves);
        while (rt.SimulatedInput().Pending()) Frame();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    Ref<EventSystem> eventsRef;
    RectTransform* content = nullptr;
    ScrollRect* scroll = nullptr;
    std::vector<float> values;
};

TEST_F(ScrollRectTest, InertiaCarriesTheContentOnAndSlowsItDown) {
    Drag(20, 180, 8);  // 20 px a frame up
    float released = Y();
    EXPECT_GT(released, 100);
    EXPECT_GT(scroll->Velocity().y, 0);
    Frame();
    float firstStep = Y() - released;
    Frames(10);
    float laterStep = Y();
    Frame();
    laterStep = Y() - laterStep;
    EXPECT_GT(firstStep, 0);
    EXPECT_LT(laterStep, firstStep);  // decelerating
    Frames(600);
    EXPECT_EQ(scroll->Velocity(), (Vector2{0, 0}));  // comes to rest
    EXPECT_LE(Y(), 800.001f);                         // and never past the end

    scroll->inertia = false;
    float before = Y();
    Drag(100, 60, 4);
    Frames(5);
    EXPECT_NEAR(Y(), before - (40 - 10), 0.01f);  // stops with the pointer (the first 10 px start the drag)
}

TEST_F(ScrollRectTest, ElasticEdgeResistsThenSpringsBack) {
    scroll->inertia = false;
    Drag(180, 80, 10);  // pulls the top edge 90 px down, past the start
    float pulled = Y();
    EXPECT_LT(pulled, 0);
    EXPECT_GT(pulled, -90);  // less than the pointer's way
    Frames(60);              // one second; elasticity is 0.1 s
    EXPECT_NEAR(Y(), 0, 0.01f);

    scroll->movementType = MovementType::Clamped;
    Drag(180, 80, 10);
    EXPECT_NEAR(Y(), 0, 0.01f);  // never past the edge
}

TEST_F(ScrollRectTest, EveryMovementRaisesTheValueChange) {
    Drag(20, 100, 4);
    size_t afterDrag = values.size();
    EXPECT_GE(afterDrag, 3u);  // each drag move that moved the content
    Frames(3);
    EXPECT_EQ(values.size(), afterDrag + 3);  // and each frame of inertia
    for (size_t i = 1; i < values.size(); ++i) EXPECT_LT(values[i], values[i - 1]);  // moving down the list

    scroll->StopMovement();
    values.clear();
    rt.SimulatedInput().Move({100, 100});
    rt.SimulatedInput().Wheel({0, -30});
    Frames(3);
    ASSERT_EQ(values.size(), 1u);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), values.back(), 1e-6f);
}

}  // namespace
}  // namespace tw::test
