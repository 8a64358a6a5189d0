// Rotations built from directions and blended between.
#include <gtest/gtest.h>

#include "engine/maths/Math.h"

using tw::Quaternion;
using tw::Vector3;

namespace {
// Compares each part with an absolute tolerance of 1e-4, as the results carry float rounding.
void ExpectNear(Vector3 a, Vector3 b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-4f) << what;
}
}  // namespace

TEST(MathTest, LookRotationTurnsForwardOntoTheDirectionWithUpAbove) {
    // Includes vectors that aren't unit length and the straight up and down directions, where
    // world up is parallel to the view.
    const Vector3 dirs[] = {{0, 0, 1}, {0, 0, -1}, {1, 0, 0}, {3, -4, 0}, {0, 1, 0}, {0, -2, 0}, {1, 2, 3}};
    for (Vector3 d : dirs) {
        Quaternion q = Quaternion::LookRotation(d);
        ExpectNear(q * Vector3{0, 0, 1}, d.Normalized(), "forward");
        Vector3 up = q * Vector3{0, 1, 0};
        EXPECT_NEAR(Vector3::Dot(up, d.Normalized()), 0, 1e-4f);
        // For a vertical direction the rotated up lies level, so up.y has no side to check.
        if (d.x != 0 || d.z != 0) {
            EXPECT_GT(up.y, 0);  // up stays on the world-up side
        }
    }
    // A zero vector has no direction and gives no rotation.
    EXPECT_EQ(Quaternion::LookRotation({}), Quaternion::Identity());
}

TEST(MathTest, SlerpBlendsAlongTheShorterArc) {
    Quaternion a = Quaternion::AngleAxis(0, {0, 0, 1}), b = Quaternion::AngleAxis(90, {0, 0, 1});
    ExpectNear(Quaternion::Slerp(a, b, 0.5f) * Vector3{1, 0, 0}, Vector3{0.70710678f, 0.70710678f, 0},
               "half");
    // A factor of 3 is held at 1, the full 90 degrees.
    ExpectNear(Quaternion::Slerp(a, b, 3) * Vector3{1, 0, 0}, Vector3{0, 1, 0}, "clamped");
    // 350 degrees the long way is 10 degrees the short way.
    Quaternion c = Quaternion::AngleAxis(350, {0, 0, 1});
    // Half of -10 degrees is -5: cos 5 = 0.99619, -sin 5 = -0.08716.
    ExpectNear(Quaternion::Slerp(a, c, 0.5f) * Vector3{1, 0, 0}, Vector3{0.9961947f, -0.0871557f, 0},
               "short arc");
    EXPECT_NEAR(Vector3::Angle({1, 0, 0}, {0, 3, 0}), 90, 1e-4f);
}
