// The ready-made tweens of transforms and UI elements.
#include <gmock/gmock.h>

#include <cmath>

#include "TweenFixture.h"
#include "engine/core/Transform.h"
#include "engine/platform/Random.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

using namespace twtest;
using tw::Tweens;
using tw::Vector3;

namespace {

// The members are initialised in the order they are declared, so the object must come before its
// component, and that before the plain pointer to it. Both pointers mean the same component, so
// position and anchor tweens act on one object.
class ReadyMadeTest : public TweenTest {
protected:
    tw::SceneObject* obj = rt.ActiveScene().CreateObject("ui");
    tw::RectTransform* rect = obj->AddComponent<tw::RectTransform>();
    tw::Transform* tr = rect;
};

void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// Tags are copied without being counted, and those still open at the cut are closed: two letters
// of the bold text give "<b>bo</b>". With rich text off the tag's own characters count, so four of
// them give "<b>a". The Chinese characters take three bytes each and are never cut within one.
TEST_F(ReadyMadeTest, TypedTextKeepsTagsWholeAndCountsOnlyLetters) {
    struct Case {
        const char* text;
        bool rich;
        size_t count;
        const char* shown;
    };
    const Case cases[] = {
        {"hello", true, 3, "hel"},
        {"<b>bold</b> x", true, 2, "<b>bo</b>"},
        {"<color=#ff0000>ab</color>cd", true, 3, "<color=#ff0000>ab</color>c"},
        {"<b>ab</b>", false, 4, "<b>a"},
        {"a < b", true, 3, "a <"},
        {"\xE4\xBD\xA0\xE5\xA5\xBD!", true, 1, "\xE4\xBD\xA0"},
    };
    for (const auto& c : cases) EXPECT_EQ(Tweens::TypedPrefix(c.text, c.count, c.rich), c.shown) << c.text;
    EXPECT_EQ(Tweens::VisibleLength("<b>bold</b> x", true), 6u);
    EXPECT_EQ(Tweens::VisibleLength("\xE4\xBD\xA0\xE5\xA5\xBD!", true), 3u);

    auto* text = obj->AddComponent<tw::Text>();
    Tweens::TypeText(text, "<i>abcd</i>", 1);
    // A step is an eighth of a second by default, so two steps are a quarter of the tween and show
    // one letter of four. The six that follow complete it.
    Step(2);
    EXPECT_EQ(text->text, "<i>a</i>");
    Step(6);
    EXPECT_EQ(text->text, "<i>abcd</i>");
}

TEST_F(ReadyMadeTest, UiValuesTweenTheirOwnProperty) {
    auto* img = obj->AddComponent<tw::Image>();
    auto* child = obj->CreateChild("child");
    auto* group = child->AddComponent<tw::CanvasGroup>();
    auto* slider = child->AddComponent<tw::Slider>();
    Tweens::Fade(img, 0, 1);
    Tweens::FillAmount(img, 0.5f, 1);
    Tweens::Fade(group, 0.5f, 1);
    Tweens::SliderValue(slider, 1, 1);
    Tweens::AnchorPos(rect, {40, 60}, 1);
    // Half the duration brings each value half way: the image's alpha from 1 to 0.5, the fill and
    // the group's alpha from 1 to 0.75, the slider from 0 to 0.5. The tweens run together, even
    // the two on one image.
    Step(4);
    EXPECT_FLOAT_EQ(img->color.a, 0.5f);
    EXPECT_FLOAT_EQ(img->color.r, 1);
    EXPECT_FLOAT_EQ(img->FillAmount(), 0.75f);
    EXPECT_FLOAT_EQ(group->alpha, 0.75f);
    EXPECT_FLOAT_EQ(slider->Value(), 0.5f);
    EXPECT_EQ(rect->AnchoredPosition(), (tw::Vector2{20, 30}));
}

TEST_F(ReadyMadeTest, FastRotationTakesTheShortWayAndEulerRotationEachAngle) {
    tr->SetLocalEulerAngles({0, 0, 350});
    Tweens::LocalRotate(tr, {0, 0, 10}, 1);
    // From 350 to 10 the short way is 20 degrees forward, so the middle is 360, which reads as 0.
    Step(4);
    EXPECT_NEAR(tr->LocalEulerAngles().z, 0, 1e-2f);  // through 0, not back through 180

    auto* other = rt.ActiveScene().CreateObject("spinner")->GetTransform();
    // This mode keeps whole turns; by the short way 720 degrees would end where it began and
    // nothing would move.
    Tweens::LocalRotate(other, {0, 0, 720}, 1, tw::RotateMode::FastBeyond360);
    Step(2);  // a quarter of the way: 180 degrees
    EXPECT_NEAR(other->LocalEulerAngles().z, 180, 1e-2f);
}

TEST_F(ReadyMadeTest, JumpHopsAndLandsOnTheEnd) {
    tr->localPosition = {0, 0, 0};
    // Two hops of height 2 share one second and 8 units of distance. Each lasts half a second, so
    // the first peaks at 0.25 with x = 2 and lands at 0.5 with x = 4.
    auto& s = Tweens::LocalJump(tr, {8, 0, 0}, 2, 2, 1);
    EXPECT_TRUE(s.IsSequence());
    Step(1, 0.25f);  // top of the first hop
    ExpectNear(tr->localPosition, {2, 2, 0});
    Step(1, 0.25f);  // between the hops
    ExpectNear(tr->localPosition, {4, 0, 0});
    Step(2, 0.25f);
    ExpectNear(tr->localPosition, {8, 0, 0});
}

TEST_F(ReadyMadeTest, PunchSwingsAlongItsDirectionAndSettlesBack) {
    tr->localPosition = {1, 1, 1};
    Tweens::PunchPosition(tr, {0, 10, 0}, 1, 1, 0);
    // The swing has faded to 1 - 0.25 = 0.75 of its strength, so y is 1 + 10 * 0.75 = 8.5.
    Step(1, 0.25f);  // top of the only swing, damped to 3/4
    ExpectNear(tr->localPosition, {1, 8.5f, 1});
    Step(1, 0.5f);  // elasticity 0: no swing back past the start
    ExpectNear(tr->localPosition, {1, 1, 1});
    Step(1, 0.25f);
    ExpectNear(tr->localPosition, {1, 1, 1});
}

TEST_F(ReadyMadeTest, ShakeIsRepeatableWithASeedStaysWithinStrengthAndEndsAtTheStart) {
    auto run = [&] {
        tr->localPosition = {5, 5, 0};
        // The start position and the seed are both set again before the tween is made, or the
        // second run would differ from the first.
        tw::Random::Seed(42);
        Tweens::ShakePosition(tr, 1, {3, 3, 3}, 10, 90);
        std::vector<Vector3> path;
        // Eight steps fill the whole second, so each shake has ended before the next run begins.
        for (int i = 0; i < 8; ++i) {
            Step();
            path.push_back(tr->localPosition);
        }
        return path;
    };
    auto first = run();
    auto second = run();
    ASSERT_EQ(first.size(), second.size());
    for (size_t i = 0; i < first.size(); ++i) {
        ExpectNear(first[i], second[i], 1e-6f);
        // Each axis may be off by up to 3, so the distance is at most 3 times the root of 3, about
        // 5.2.
        EXPECT_LE((first[i] - Vector3{5, 5, 0}).Length(), 3 * std::sqrt(3.0f) + 1e-4f);
    }
    // Without this a shake that never moved would pass all the other checks.
    EXPECT_NE(first[2], (Vector3{5, 5, 0}));
    ExpectNear(first.back(), {5, 5, 0});
}

TEST_F(ReadyMadeTest, PathsRunThroughTheirWayPoints) {
    tr->localPosition = {0, 0, 0};
    Tweens::Path(tr, {{10, 0, 0}, {10, 10, 0}}, 1, tw::PathType::Linear, true);
    // The path is 20 long in two equal legs, so half the time reaches the first corner and three
    // quarters the middle of the second leg.
    Step(4);
    ExpectNear(tr->localPosition, {10, 0, 0});
    Step(2);
    ExpectNear(tr->localPosition, {10, 5, 0});
}

}  // namespace
