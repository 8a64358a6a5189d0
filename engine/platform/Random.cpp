/*
 * Draws integers and floats from one 64-bit Mersenne Twister that all callers share. Next and Seed
 * each take the lock for a single step, so neither may be called with it held. Until Seed is
 * called, the sequence starts from the system's random device.
 */
#include "engine/platform/Random.h"

#include <cstdint>
#include <mutex>
#include <random>

namespace tw {

namespace {
struct Source {
    std::mutex mutex;
    std::mt19937_64 engine{std::random_device{}()};
};
Source& State() {
    static Source s;
    return s;
}
uint64_t Next() {
    std::lock_guard lock(State().mutex);
    return State().engine();
}
}  // namespace

void Random::Seed(uint64_t seed) {
    std::lock_guard lock(State().mutex);
    State().engine.seed(seed);
}

int32_t Random::Range(int32_t min, int32_t max) {
    if (max <= min) return min;
    // Widened first, as INT32_MAX - INT32_MIN is 4294967295, too large for int32_t.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    // Rejection keeps every value equally likely.
    uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    uint64_t draw;
    do draw = Next();
    while (draw >= limit);
    return static_cast<int32_t>(min + static_cast<int64_t>(draw % span));
}

float Random::Value() {
    // 24 random bits over 2^24 - 1 steps reach both 0 and 1 exactly.
    constexpr uint64_t steps = (uint64_t{1} << 24) - 1;
    uint64_t bits = Next() >> 40;
    return static_cast<float>(static_cast<double>(bits) / static_cast<double>(steps));
}

float Random::Range(float min, float max) {
    double t = Value();
    double v = min + (static_cast<double>(max) - min) * t;
    float lo = min < max ? min : max, hi = min < max ? max : min;
    // Rounding back to float can land just outside the ends, hence the clamp.
    float r = static_cast<float>(v);
    return r < lo ? lo : (r > hi ? hi : r);
}

}  // namespace tw
