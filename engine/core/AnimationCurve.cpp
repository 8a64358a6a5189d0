/*
 * Finds the segment around a time by binary search and blends its two keys. The search needs
 * ascending times, so call SortKeys after adding keys out of order.
 */
#include "engine/core/AnimationCurve.h"

#include <algorithm>

namespace tw {

float AnimationCurve::Evaluate(float time) const {
    if (keys.empty()) return 0;
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // First key after `time`.
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const Keyframe& k) { return t < k.time; });
    // The checks above put time between the first and last key, so both neighbours exist.
    const Keyframe& k1 = *next;
    const Keyframe& k0 = *(next - 1);
    float span = k1.time - k0.time;
    if (span <= 0) return k1.value;
    float t = (time - k0.time) / span;
    float t2 = t * t, t3 = t2 * t;
    float h00 = 2 * t3 - 3 * t2 + 1, h10 = t3 - 2 * t2 + t, h01 = -2 * t3 + 3 * t2, h11 = t3 - t2;
    // Tangents are slopes per unit of time, hence the factor span. EaseInOut01 at 0.25 gives h01 =
    // 0.15625.
    return h00 * k0.value + h10 * span * k0.outTangent + h01 * k1.value + h11 * span * k1.inTangent;
}

void AnimationCurve::SortKeys() {
    std::stable_sort(keys.begin(), keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear01() {
    return AnimationCurve{{{0, 0, 1, 1}, {1, 1, 1, 1}}};
}

AnimationCurve AnimationCurve::EaseInOut01() {
    return AnimationCurve{{{0, 0, 0, 0}, {1, 1, 0, 0}}};
}

}  // namespace tw
