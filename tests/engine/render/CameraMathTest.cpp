// Camera maths: viewport and screen points to and from the world, rays through screen points,
// render texture targets and layers.
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"

using tw::Vector3;

namespace {

void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
    EXPECT_NEAR(a.z, b.z, 1e-3f);
}

class CameraMathTest : public ::testing::Test {
protected:
    void SetUp() override {
        tw::Screen::SetSize(200, 100);
        camera = rt.ActiveScene().CreateObject("Camera")->AddComponent<tw::Camera>();
        camera->fieldOfView = 90;  // tan(45) = 1: the view is as high as it is far
    }
    void TearDown() override { tw::Screen::Reset(); }
    tw::Runtime rt;
    tw::Camera* camera = nullptr;
};

TEST_F(CameraMathTest, PerspectivePointsRoundTripThroughTheScreen) {
    struct Case {
        Vector3 world, screen;
    };
    const Case cases[] = {
        {{0, 0, 10}, {100, 50, 10}},
        {{20, 10, 10}, {200, 100, 10}},  // the top right corner: aspect 2
        {{-10, -5, 10}, {50, 25, 10}},
        {{2, 1, 1}, {200, 100, 1}},
    };
    for (const auto& c : cases) {
        ExpectNear(camera->WorldToScreenPoint(c.world), c.screen);
        ExpectNear(camera->ScreenToWorldPoint(c.screen), c.world);
    }
    // Turned and moved: the same point in front of it lands in the centre.
    auto* t = camera->GetTransform();
    t->localPosition = {5, 0, 0};
    t->localRotation = tw::Quaternion::AngleAxis(90, {0, 1, 0});  // looks along +x
    ExpectNear(camera->WorldToScreenPoint({15, 0, 0}), {100, 50, 10});
    tw::Ray ray = camera->ScreenPointToRay({100, 50, 0});
    ExpectNear(ray.direction, {1, 0, 0});
    ExpectNear(ray.origin, {5.3f, 0, 0});  // on the near plane
}

TEST_F(CameraMathTest, OrthographicRaysAreParallel) {
    camera->orthographic = true;
    camera->orthographicSize = 5;
    ExpectNear(camera->WorldToScreenPoint({10, 5, 3}), {200, 100, 3});
    tw::Ray a = camera->ScreenPointToRay({0, 0, 0}), b = camera->ScreenPointToRay({200, 100, 0});
    ExpectNear(a.direction, b.direction);
    ExpectNear(a.origin, {-10, -5, 0.3f});
    ExpectNear(b.origin, {10, 5, 0.3f});
}

TEST_F(CameraMathTest, ViewportRectangleAndTargetTextureSetThePixels) {
    camera->rect = {0.5f, 0, 0.5f, 1};  // the right half of the screen
    EXPECT_EQ(camera->PixelRect(), (tw::Rect{100, 0, 100, 100}));
    EXPECT_FLOAT_EQ(camera->Aspect(), 1);
    ExpectNear(camera->WorldToScreenPoint({0, 0, 10}), {150, 50, 10});
    tw::RenderTexture target(64, 32, 2, tw::RenderTextureFormat::R8);
    EXPECT_EQ(target.BytesPerPixel(), 1);
    EXPECT_EQ(target.Depth(), 2);
    camera->rect = {0, 0, 1, 1};
    camera->targetTexture = &target;
    EXPECT_EQ(camera->TargetSize(), (tw::Vector2{64, 32}));
    EXPECT_THROW(tw::RenderTexture(0, 10, 0), std::invalid_argument);
    camera->cullingMask = (1 << 5) | 1;
    EXPECT_TRUE(camera->ShowsLayer(5));
    EXPECT_FALSE(camera->ShowsLayer(4));
    EXPECT_FALSE(camera->ShowsLayer(40));
}

}  // namespace
