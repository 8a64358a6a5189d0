/*
 * Checks the random generator by its properties, not by fixed values: equal seeds repeat a
 * sequence, integer ranges leave out their upper end and float ranges stay within both bounds. The
 * generator's state is shared through static calls, so each test seeds first and doesn't depend on
 * what ran before it.
 */
#include "engine/platform/Random.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

using tw::Random;

namespace {

TEST(Random, SameSeedSameDraws) {
    auto draw = [] {
        std::vector<double> out;
        for (int i = 0; i < 20; ++i) out.push_back(i % 2 ? Random::Range(0, 1000) : Random::Range(0.f, 1.f));
        return out;
    };
    Random::Seed(42);
    auto first = draw();
    Random::Seed(42);
    EXPECT_EQ(draw(), first);
    Random::Seed(43);
    EXPECT_NE(draw(), first);
}

TEST(Random, IntegerRangeExcludesMaxAndReachesEveryValue) {
    Random::Seed(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int v = Random::Range(-3, 3);
        ASSERT_GE(v, -3);
        ASSERT_LT(v, 3);
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 6u);
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(5, 2), 5);
    // This span is 2^32 - 1, which an int can't hold, so a width computed as int max - min would
    // overflow.
    int wide = Random::Range(INT32_MIN, INT32_MAX);
    EXPECT_LT(wide, INT32_MAX);
}

TEST(Random, FloatRangeStaysInsideBothEnds) {
    Random::Seed(9);
    for (int i = 0; i < 2000; ++i) {
        float v = Random::Range(0.1f, 0.3f);
        ASSERT_GE(v, 0.1f);
        ASSERT_LE(v, 0.3f);
        float r = Random::Range(2.f, -2.f);
        ASSERT_GE(r, -2.f);
        ASSERT_LE(r, 2.f);
    }
    EXPECT_EQ(Random::Range(1.5f, 1.5f), 1.5f);
}

}  // namespace
