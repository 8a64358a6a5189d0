/*
 * Computes a canvas scale factor, falling back to 1 when the inputs or the result are unusable.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

namespace tw {

float CanvasScaler::ComputeScaleFactor(Vector2 screen) const {
    float s = scaleFactor;
    if (uiScaleMode == ScaleMode::ScaleWithScreenSize) {
        Vector2 ref = referenceResolution;
        if (ref.x <= 0 || ref.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
        float w = screen.x / ref.x, h = screen.y / ref.y;
        switch (screenMatchMode) {
            case ScreenMatchMode::MatchWidthOrHeight: {
                float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
                // Averaging logarithms treats doubling and halving as opposites: w = 2, h = 0.5
                // and m = 0.5 give 2^(0.5 - 0.5) = 1, where a plain average would give 1.25.
                s = std::exp2(std::log2(w) * (1 - m) + std::log2(h) * m);
                break;
            }
            case ScreenMatchMode::Expand:
                s = std::min(w, h);
                break;
            case ScreenMatchMode::Shrink:
                s = std::max(w, h);
                break;
        }
    }
    return (std::isfinite(s) && s > 0) ? s : 1;
}

}  // namespace tw
