// The swimming area's geometry: the point-in-area rule, the crossing test and the random point.
#include <gtest/gtest.h>

#include "FishFixture.h"

using fishtest::kDiamond;
using fishtest::kSquare;
using M_Logic::FishAICom;
using tw::Vector2;

TEST(FishAreaTest, PointsOnTheBoundaryFollowTheHalfOpenRule) {
    struct Case {
        std::vector<Vector2> area;
        Vector2 p;
        bool inside;
    };
    const Case cases[] = {
        {kSquare, {0, 0}, true},
        {kSquare, {0, -100}, false},  // not above the lower y of the side edges
        {kSquare, {0, 100}, true},    // at the upper y: counted
        {kSquare, {150, 0}, false},
        {kSquare, {-100, 0}, false},  // on the left side: both side edges are counted
        {kSquare, {100, 0}, true},    // on the right side: only the right edge is
        {kDiamond, {0, 0}, true},
        {kDiamond, {60, 60}, false},
        {kDiamond, {49, 49}, true},
        {{{0, 0}, {10, 0}}, {5, 0}, false},  // fewer than 3 points contain nothing
        {{}, {0, 0}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FishAICom::__InsidePolygon(c.area, c.p), c.inside) << c.p.x << ", " << c.p.y;
}

TEST(FishAreaTest, SegmentsCrossOnlyStrictly) {
    struct Case {
        Vector2 a, b, c, d;
        bool crosses;
        Vector2 hit;
    };
    const Case cases[] = {
        {{0, -10}, {0, 10}, {-5, 0}, {5, 0}, true, {0, 0}},
        {{2, -10}, {2, 10}, {0, -10}, {10, 10}, true, {2, -6}},
        {{0, -10}, {0, 10}, {0, 10}, {5, 20}, false, {}},   // touching at an end
        {{0, -10}, {0, 10}, {1, -10}, {1, 10}, false, {}},  // parallel
        {{0, -10}, {0, 10}, {1, 0}, {5, 0}, false, {}},     // short of the segment
    };
    for (const auto& c : cases) {
        Vector2 hit{99, 99};
        EXPECT_EQ(FishAICom::__JISUANJIAODIAN(c.a, c.b, c.c, c.d, hit), c.crosses);
        if (c.crosses) {
            EXPECT_NEAR(hit.x, c.hit.x, 1e-4f);
            EXPECT_NEAR(hit.y, c.hit.y, 1e-4f);
        }
    }
}

TEST(FishAreaTest, RandomPointsOfTheDiamondLieInsideAndTheSquareGivesNone) {
    tw::Random::Seed(5);
    for (int i = 0; i < 500; ++i) {
        auto p = FishAICom::__GetRandomBornPos(kDiamond);
        ASSERT_TRUE(p);
        EXPECT_LE(std::abs(p->x) + std::abs(p->y), 100.001f) << p->x << ", " << p->y;
        // The flat bottom and top edges are only touched and the sides are parallel.
        EXPECT_FALSE(FishAICom::__GetRandomBornPos(kSquare));
    }
    EXPECT_FALSE(FishAICom::__GetRandomBornPos({}));
}

TEST(FishAreaTest, AConcaveAreaDrawsBetweenTheTwoLowestCrossings) {
    // A "C" open to the right: right of x = 20 a vertical line crosses the lower arm's two edges
    // and the upper arm's two edges.
    const std::vector<Vector2> c{{0, -100}, {100, -60}, {20, -20}, {20, 20}, {100, 60}, {0, 100}, {-50, 0}};
    auto lowerArmBottom = [](float x) { return -100 + 0.4f * x; };
    auto lowerArmTop = [](float x) { return -60 + (100 - x) * 0.5f; };
    tw::Random::Seed(11);
    int inArm = 0;
    for (int i = 0; i < 1000; ++i) {
        auto p = FishAICom::__GetRandomBornPos(c);
        ASSERT_TRUE(p);
        if (p->x <= 21) continue;
        ++inArm;
        EXPECT_GE(p->y, lowerArmBottom(p->x) - 1e-3f);
        EXPECT_LE(p->y, lowerArmTop(p->x) + 1e-3f);
    }
    EXPECT_GT(inArm, 300);
}

TEST(FishAreaTest, ThePointAheadFollowsTheHeading) {
    tw::Vector3 p = FishAICom::_GetPoint({10, 20, 0}, 90, 76.8f);
    EXPECT_NEAR(p.x, 10, 1e-3f);
    EXPECT_NEAR(p.y, 96.8f, 1e-3f);
}
