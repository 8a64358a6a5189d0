/*
 * Draws random values by folding a draw that is symmetric about zero with fabs and adding it to
 * the lower end, so the ends may be given in either order.
 */
#include "framework/scene/fish/FishAILimit.h"

#include <algorithm>
#include <cmath>

#include "framework/core/Util.h"

namespace M_Logic {

float FishAILimit::GetRandomChangeTime(tw::Vector2 range) const {
    float hi = std::max(range.x, range.y);
    // The floor of 0.1 keeps the period usable as a divisor in the fish's ramps. For (2, 5) the
    // draw spans -30 to 30, which becomes 0 to 3 and gives 2 to 5.
    float lo = std::max(0.1f, std::min(range.x, range.y));
    // With both ends below 0.1, hi < lo and the draw still lies between lo and lo + (lo - hi).
    return lo + std::fabs(Util::Random((hi - lo) * -10, (hi - lo) * 10) / 10);
}

float FishAILimit::GetInitSwimSpeed() const {
    float hi = std::max(limitSwimSpeed.x, limitSwimSpeed.y);
    float lo = std::max(0.0f, std::min(limitSwimSpeed.x, limitSwimSpeed.y));
    return lo + std::fabs(Util::Random(-(hi - lo), hi - lo));
}

float FishAILimit::UnitRange(tw::Vector2 range) {
    // A range of (0.5, 3) is cut to 0.5 to 1.
    float hi = std::min(std::max(range.x, range.y), 1.0f);
    float lo = std::max(std::min(range.x, range.y), 0.0f);
    return lo + std::fabs(Util::Random((hi - lo) * -10, (hi - lo) * 10) / 10);
}

float FishAILimit::GetInitSwimScale() const {
    return UnitRange(limitSwimScale);
}

float FishAILimit::GetInitSwimAlpha() const {
    return UnitRange(limitSwimAlpha);
}

}  // namespace M_Logic
