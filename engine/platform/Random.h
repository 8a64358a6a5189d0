#pragma once
// The engine's random source: one seedable generator shared by everything that draws random
// numbers, so that a test (or a replay) can seed it and get the same draws again.
#include <cstdint>

namespace tw {

class Random {
public:
    // Restarts the sequence from a seed.
    static void Seed(uint64_t seed);
    // An integer in [min, max); min when max <= min.
    static int32_t Range(int32_t min, int32_t max);
    // A float in [min, max], both ends included; the ends may come in either order.
    static float Range(float min, float max);
    // A float in [0, 1].
    static float Value();
};

}  // namespace tw
