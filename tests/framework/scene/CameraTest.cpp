// The camera components: following round obstacles, pan and zoom, and the free-flying camera's
// keys, speed, turning and sliding along walls.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "framework/scene/camera/CameraFollow.h"
#include "framework/scene/camera/CameraMove.h"
#include "framework/scene/camera/CameraTour.h"

using tw::Vector3;

namespace {

class CameraTest : public ::testing::Test {
protected:
    tw::SceneObject* Object(const std::string& name, Vector3 at) {
        tw::SceneObject* o = rt.ActiveScene().CreateObject(name);
        o->GetTransform()->localPosition = at;
        return o;
    }
    tw::BoxCollider* Wall(Vector3 at, Vector3 size) {
        auto* box = Object("Wall", at)->AddComponent<tw::BoxCollider>();
        box->size = size;
        return box;
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) rt.Step(dt);
    }
    static void ExpectNear(Vector3 a, Vector3 b, float tolerance = 1e-3f) {
        EXPECT_NEAR(a.x, b.x, tolerance);
        EXPECT_NEAR(a.y, b.y, tolerance);
        EXPECT_NEAR(a.z, b.z, tolerance);
    }
    tw::Input& In() { return rt.GetInput(); }

    float dt = 0.02f;
    tw::Runtime rt;
};

TEST_F(CameraTest, FollowRisesOverAWallToTheFirstCandidateThatSeesTheTarget) {
    tw::SceneObject* target = Object("Target", {});
    tw::SceneObject* cam = Object("Camera", {0, 0, -10});
    auto* follow = cam->AddComponent<M_Component::CameraFollow>();
    follow->target = target->GetTransform();
    Wall({0, 0, -5}, {10, 4, 0.5f});  // up to y = 2 between the camera and the target
    Step();
    EXPECT_NEAR(follow->_distance, 9.5f, 1e-4f);
    // The wanted place and the first blend (0.25) are behind the wall; the half blend, from
    // (0, 4.75, -5), looks over it.
    ExpectNear(follow->_newPos, {0, 4.75f, -5});
    Step(600);
    ExpectNear(cam->GetTransform()->Position(), {0, 4.75f, -5}, 1e-2f);
    Vector3 forward = cam->GetTransform()->Rotation() * Vector3::Forward();
    ExpectNear(forward, (Vector3{0, -4.75f, 5}).Normalized(), 1e-2f);
}

TEST_F(CameraTest, FollowKeepsItsOffsetWhenTheTargetIsWhatTheRayHits) {
    tw::SceneObject* target = Object("Target", {});
    target->AddComponent<tw::SphereCollider>();
    tw::SceneObject* cam = Object("Camera", {0, 3, -4});
    auto* follow = cam->AddComponent<M_Component::CameraFollow>();
    follow->target = target->GetTransform();
    Step();
    ExpectNear(follow->_newPos, {0, 3, -4});
    target->GetTransform()->localPosition = {10, 0, 0};
    Step(800);
    ExpectNear(cam->GetTransform()->Position(), {10, 3, -4}, 1e-2f);
    // Without a target nothing moves.
    follow->target = nullptr;
    Vector3 at = cam->GetTransform()->Position();
    Step(10);
    EXPECT_EQ(cam->GetTransform()->Position(), at);
}

TEST_F(CameraTest, ScrollZoomsWithinItsLimits) {
    struct Case {
        float fov, scroll, expected;
    };
    // At 0.02 s a frame one unit of scroll changes the field of view by -100 degrees.
    const Case cases[] = {{60, 0.1f, 50}, {60, 1, 11}, {60, -1, 69}, {70, -0.1f, 69},
                          {75, 1, 75},    {0, -0.2f, 20}, {-5, 1, -5}, {40, 0, 40}};
    tw::SceneObject* cam = Object("Camera", {});
    auto* camera = cam->AddComponent<tw::Camera>();
    cam->AddComponent<M_Component::CameraMove>();
    Step();
    for (const auto& c : cases) {
        camera->fieldOfView = c.fov;
        In().SetAxis("Mouse ScrollWheel", c.scroll);
        Step();
        EXPECT_FLOAT_EQ(camera->fieldOfView, c.expected) << c.fov << " scrolled " << c.scroll;
    }
}

TEST_F(CameraTest, MiddleButtonPansInTheCamerasOwnAxes) {
    tw::SceneObject* cam = Object("Camera", {});
    cam->GetTransform()->localRotation = tw::Quaternion::AngleAxis(90, Vector3::Up());  // right is -z
    auto* move = cam->AddComponent<M_Component::CameraMove>();
    move->hSpeed = 2;
    Step();
    In().PointerMove({100, 100});
    Step();
    In().MouseButtonDown(tw::MouseButton::Middle, {100, 100});
    In().PointerMove({110, 95});  // "Mouse X" 1, "Mouse Y" -0.5
    Step();
    ExpectNear(cam->GetTransform()->Position(), {0, 0.5f, 2});
    In().PointerMove({120, 95});
    In().MouseButtonUp(tw::MouseButton::Middle, {120, 95});
    Step();
    In().PointerMove({200, 200});
    Step();  // released: moving the mouse no longer pans
    ExpectNear(cam->GetTransform()->Position(), {0, 0.5f, 2});
}

class TourTest : public CameraTest {
protected:
    void SetUp() override {
        cam = Object("Camera", {});
        tour = cam->AddComponent<M_Component::CameraTour>();
        Step();
        dt = 0.5f;
    }
    Vector3 Pos() const { return cam->GetTransform()->Position(); }
    tw::SceneObject* cam = nullptr;
    M_Component::CameraTour* tour = nullptr;
};

TEST_F(TourTest, HeldKeysAddUpWithoutNormalising) {
    struct Case {
        std::vector<const char*> keys;
        Vector3 move;  // in half a second at speed 1
    };
    const Case cases[] = {
        {{"w"}, {0, 0, 0.5f}},    {{"s"}, {0, 0, -0.5f}},   {{"a"}, {-0.5f, 0, 0}},
        {{"d"}, {0.5f, 0, 0}},    {{"q"}, {0, 0.5f, 0}},    {{"e"}, {0, -0.5f, 0}},
        {{"W", "D"}, {0.5f, 0, 0.5f}},  // diagonal: faster than either alone
        {{"w", "s"}, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        for (const char* k : c.keys) In().KeyDown(k);
        Vector3 from = Pos();
        Step();
        ExpectNear(Pos() - from, c.move);
        for (const char* k : c.keys) In().KeyUp(k);
        Step();
    }
    EXPECT_EQ(tour->tourCamera.Get(), cam->GetTransform());
}

TEST_F(TourTest, LeftShiftDoublesTheSpeedUntilReleased) {
    In().KeyDown("Left Shift");
    Step();
    EXPECT_FLOAT_EQ(tour->moveSpeed, 2);
    Step(3);
    EXPECT_FLOAT_EQ(tour->moveSpeed, 2);
    In().KeyUp("left shift");
    Step();
    EXPECT_FLOAT_EQ(tour->moveSpeed, 1);
}

TEST_F(TourTest, RightButtonTurnsTheCameraAndItsMove) {
    In().PointerMove({0, 0});
    Step();
    In().MouseButtonDown(tw::MouseButton::Right, {0, 0});
    In().PointerMove({20, 0});  // "Mouse X" 2: 2 * 90 * 0.5 = 90 degrees about the world up
    In().KeyDown("w");
    Step();
    ExpectNear(cam->GetTransform()->Rotation() * Vector3::Forward(), {1, 0, 0});
    ExpectNear(Pos(), {0.5f, 0, 0});
}

TEST_F(TourTest, WallsStopAStraightMoveAndSlideAnAngledOne) {
    Wall({0, 0, 1}, {20, 20, 1});  // its face at z = 0.5, within reach of the camera's 0.5
    cam->GetTransform()->localPosition = {0, 0, 0.2f};
    In().KeyDown("w");
    Step(4);
    ExpectNear(Pos(), {0, 0, 0.2f});
    In().KeyDown("d");
    Step(2);
    ExpectNear(Pos(), {1, 0, 0.2f});  // only the part along the wall is left
    In().KeyUp("w");
    In().KeyUp("d");
    In().KeyDown("s");
    Step();
    ExpectNear(Pos(), {1, 0, -0.3f});  // away from the wall is free
}

}  // namespace
