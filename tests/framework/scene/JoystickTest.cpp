// The joystick components: placement modes, the dynamic base following the finger, the
// threshold's absolute value, the receiver's ground-plane move and the spinning object.
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/ui/EventData.h"
#include "engine/ui/RectTransform.h"
#include "framework/scene/joystick/JoystickLauncher.h"
#include "framework/scene/joystick/JoystickReceiver.h"
#include "framework/scene/joystick/RotateGameObject.h"

using M_Component::JoystickLauncher;
using M_Component::JoystickType;
using tw::Vector2;

namespace {

// Each test gets a new fixture object and so a fresh runtime, which keeps a moved base or a
// changed mode from reaching the next test. The tests call the pointer methods directly and read
// the result at once. Anything the launcher must know from its first frame, such as the mode, has
// to be set before the first rt.Step.
class JoystickTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A screen-sized rectangle at the screen's origin, the base (radius 100) at (300, 200).
        tw::SceneObject* root = rt.ActiveScene().CreateObject("Stick");
        auto* area = root->AddComponent<tw::RectTransform>();
        // With anchors and pivot at zero, a screen point and an anchored position inside this
        // rectangle are the same numbers, so tests compare them without converting.
        area->SetAnchorMin({0, 0});
        area->SetAnchorMax({0, 0});
        area->SetPivot({0, 0});
        area->SetSizeDelta({1000, 1000});
        base = root->CreateChild("Base")->AddComponent<tw::RectTransform>();
        base->SetAnchorMin({0, 0});
        base->SetAnchorMax({0, 0});
        // The width of 200 gives the radius of 100 that divides every finger offset: a press at x
        // = 350 is 50 from the centre at 300, and 50 / 100 = 0.5.
        base->SetSizeDelta({200, 200});
        base->SetAnchoredPosition({300, 200});
        handle = base->Owner()->CreateChild("Handle")->AddComponent<tw::RectTransform>();
        stick = root->AddComponent<JoystickLauncher>();
        stick->background = base;
        stick->handle = handle;
    }
    tw::PointerEventData At(Vector2 p) {
        tw::PointerEventData e;
        e.position = p;
        return e;
    }
    tw::Runtime rt;
    tw::RectTransform *base = nullptr, *handle = nullptr;
    JoystickLauncher* stick = nullptr;
};

TEST_F(JoystickTest, FixedStaysAndReadsTheHandlesOffset) {
    rt.Step(0.02f);
    // The position laid out in SetUp is recorded by the first frame. It is also where the base
    // returns on a later change to Fixed.
    EXPECT_EQ(stick->fixedPosition, (Vector2{300, 200}));
    EXPECT_TRUE(base->Owner()->ActiveSelf());
    auto down = At({350, 200});
    stick->OnPointerDown(down);
    EXPECT_FLOAT_EQ(stick->Horizontal(), 0.5f);
    EXPECT_FLOAT_EQ(stick->Vertical(), 0);
    EXPECT_EQ(handle->AnchoredPosition(), (Vector2{50, 0}));
    // The finger is 200 below the centre, an input of 2 downwards, which the clamp cuts to -1.
    auto drag = At({300, 0});  // beyond the rim: clamped to the unit circle
    stick->OnDrag(drag);
    EXPECT_FLOAT_EQ(stick->Vertical(), -1);
    EXPECT_EQ(base->AnchoredPosition(), (Vector2{300, 200}));
    stick->OnPointerUp(drag);
    EXPECT_EQ(stick->Direction(), (Vector2{0, 0}));
    EXPECT_TRUE(base->Owner()->ActiveSelf());
    // The same press gave 0.5 above. That is under a dead zone of 0.6, so it now reads as zero.
    stick->deadZone = 0.6f;
    auto small = At({350, 200});
    stick->OnPointerDown(small);
    EXPECT_EQ(stick->Direction(), (Vector2{0, 0}));
}

TEST_F(JoystickTest, FloatingShowsUnderTheFingerEachTime) {
    // The mode is set before the first frame because the check after that frame expects the base
    // to be hidden already.
    stick->joystickType = JoystickType::Floating;
    rt.Step(0.02f);
    EXPECT_FALSE(base->Owner()->ActiveSelf());
    // Two different points show that the base is placed anew on each press. The finger then sits
    // on its centre, so the direction is zero.
    for (Vector2 p : {Vector2{600, 500}, Vector2{120, 140}}) {
        auto down = At(p);
        stick->OnPointerDown(down);
        EXPECT_TRUE(base->Owner()->ActiveSelf());
        EXPECT_EQ(base->AnchoredPosition(), p);
        EXPECT_EQ(stick->Direction(), (Vector2{0, 0}));
        stick->OnPointerUp(down);
        EXPECT_FALSE(base->Owner()->ActiveSelf());
    }
    // The change takes effect without a frame: the base shows again and leaves the last press
    // point (120, 140) for its recorded place.
    stick->SetMode(JoystickType::Fixed);
    EXPECT_TRUE(base->Owner()->ActiveSelf());
    EXPECT_EQ(base->AnchoredPosition(), (Vector2{300, 200}));
}

TEST_F(JoystickTest, DynamicBaseFollowsBeyondTheThreshold) {
    stick->joystickType = JoystickType::Dynamic;
    rt.Step(0.02f);
    auto down = At({300, 200});
    stick->OnPointerDown(down);
    // The excess over the threshold, 1.5 - 1 = 0.5, times the radius of 100 moves the base 50 to
    // the right, from 300 to 350.
    auto drag = At({450, 200});  // magnitude 1.5 to the right, threshold 1, radius 100
    stick->OnDrag(drag);
    EXPECT_EQ(base->AnchoredPosition(), (Vector2{350, 200}));
    EXPECT_FLOAT_EQ(stick->Horizontal(), 1);
    stick->SetMoveThreshold(-0.5f);
    EXPECT_FLOAT_EQ(stick->MoveThreshold(), 0.5f);
}

TEST_F(JoystickTest, TheReceiverMovesOnTheGroundEveryPhysicsStep) {
    rt.Step(0.02f);
    tw::SceneObject* walker = rt.ActiveScene().CreateObject("Walker");
    auto* receiver = walker->AddComponent<M_Component::JoystickReceiver>();
    receiver->joystickLauncher = stick;
    receiver->moveSpeed = 5;
    auto down = At({300, 300});  // straight up: vertical 1
    stick->OnPointerDown(down);
    // The stick's vertical axis drives world z, not y: 1 * 5 units a second * 0.02 s = 0.1.
    rt.Step(0.02f);  // one physics step of 0.02 s
    tw::Vector3 p = walker->GetTransform()->Position();
    EXPECT_NEAR(p.x, 0, 1e-5f);
    EXPECT_NEAR(p.y, 0, 1e-5f);
    EXPECT_NEAR(p.z, 0.1f, 1e-5f);
}

TEST(RotateGameObjectTest, SpinsAboutItsUpTakenInItsOwnFrameOrByWorldEulerAngles) {
    tw::Runtime rt;
    tw::SceneObject* o = rt.ActiveScene().CreateObject("Spinner");
    auto* spin = o->AddComponent<M_Component::RotateGameObject>();
    spin->rot_speed_x = 900;  // 18 degrees a physics step of 0.02 s
    spin->local = true;
    rt.Step(0.02f);
    tw::Transform* t = o->GetTransform();
    // Forward has swung by 18 degrees while up has not moved, which together show that the turn
    // was about up.
    EXPECT_NEAR(tw::Vector3::Angle(t->Rotation() * tw::Vector3::Forward(), {0, 0, 1}), 18, 1e-2f);
    EXPECT_NEAR((t->Rotation() * tw::Vector3::Up()).y, 1, 1e-4f);
    // Tipped over (up along world +z), the world up vector read in its own frame is its forward:
    // it turns about that.
    t->localRotation = tw::Quaternion::AngleAxis(90, {1, 0, 0});
    // The tipped forward points along world -y. As the axis of the turn it stays there, while up
    // leans 18 degrees away from +z.
    rt.Step(0.02f);
    tw::Vector3 fwd = t->Rotation() * tw::Vector3::Forward();
    EXPECT_NEAR(fwd.y, -1, 1e-4f);
    EXPECT_NEAR(tw::Vector3::Angle(t->Rotation() * tw::Vector3::Up(), {0, 0, 1}), 18, 1e-2f);

    // Back to no rotation, so that the world-axis case starts from forward = +z and a quarter turn
    // ends at +x.
    t->localRotation = {};
    spin->local = false;
    spin->rot_speed_x = 0;
    spin->rot_speed_y = 4500;  // 90 degrees a step about the world up
    rt.Step(0.02f);
    tw::Vector3 f = t->Rotation() * tw::Vector3::Forward();
    EXPECT_NEAR(f.x, 1, 1e-4f);
    EXPECT_NEAR(f.z, 0, 1e-4f);
}

}  // namespace
