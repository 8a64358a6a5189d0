#pragma once
// FishAILimit: the random ranges of a fish. Each range is a 2D vector whose components are its two
// ends, in either order. All draws come from the engine's seedable random source.
#include "engine/core/FieldCodec.h"
#include "engine/maths/Math.h"

namespace M_Logic {

struct FishAILimit {
    tw::Vector2 limitSwimSpeed;  // start and target speeds (lower end at least 0)
    tw::Vector2 limitSwimScale;  // start and target scales (clamped into 0..1)
    tw::Vector2 limitSwimAlpha;  // start and target opacities (clamped into 0..1)
    // Carried for the scene data; the swimming logic does not read them.
    tw::Vector2 limitUpSwimSpeed;
    tw::Vector2 limitUpSwimScale;
    tw::Vector2 limitUpSwimAlpha;
    // Periods between two targets or heading changes (lower end at least 0.1 s).
    tw::Vector2 limitChangeSpeedTime;
    tw::Vector2 limitChangeScaleTime;
    tw::Vector2 limitChangeAlphaTime;
    tw::Vector2 limitChangeAngleTime;

    // A speed between max(0, lower end) and the upper end.
    float GetInitSwimSpeed() const;
    // A scale between the ends clamped into 0..1.
    float GetInitSwimScale() const;
    // An opacity between the ends clamped into 0..1.
    float GetInitSwimAlpha() const;
    // A period between max(0.1, lower end) and the upper end.
    float GetRandomChangeTime(tw::Vector2 range) const;

    static void Reflect(tw::FieldListBuilder<FishAILimit>& t) {
        t.Field("limitSwimSpeed", &FishAILimit::limitSwimSpeed)
            .Field("limitSwimScale", &FishAILimit::limitSwimScale)
            .Field("limitSwimAlpha", &FishAILimit::limitSwimAlpha)
            .Field("limitUpSwimSpeed", &FishAILimit::limitUpSwimSpeed)
            .Field("limitUpSwimScale", &FishAILimit::limitUpSwimScale)
            .Field("limitUpSwimAlpha", &FishAILimit::limitUpSwimAlpha)
            .Field("limitChangeSpeedTime", &FishAILimit::limitChangeSpeedTime)
            .Field("limitChangeScaleTime", &FishAILimit::limitChangeScaleTime)
            .Field("limitChangeAlphaTime", &FishAILimit::limitChangeAlphaTime)
            .Field("limitChangeAngleTime", &FishAILimit::limitChangeAngleTime);
    }

private:
    static float UnitRange(tw::Vector2 range);
};

}  // namespace M_Logic
