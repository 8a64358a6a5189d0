#pragma once
// FishAIInfo: one set of a fish's swimming values, used for the current values and the targets.
#include "engine/core/FieldCodec.h"

namespace M_Logic {

struct FishAIInfo {
    float swimSpeed = 0;            // UI units per second
    float swimDicAngleSpeed = 100;  // turning rate factor of the drawn rotation
    float swimScale = 0;            // uniform scale
    float swimAlpha = 0;            // opacity of the fish's UI group
    float swimDicAngle = 0;         // heading in degrees, 0 along +x, counter-clockwise

    static void Reflect(tw::FieldListBuilder<FishAIInfo>& t) {
        t.Field("swimSpeed", &FishAIInfo::swimSpeed)
            .Field("swimDicAngleSpeed", &FishAIInfo::swimDicAngleSpeed)
            .Field("swimScale", &FishAIInfo::swimScale)
            .Field("swimAlpha", &FishAIInfo::swimAlpha)
            .Field("swimDicAngle", &FishAIInfo::swimDicAngle);
    }
};

}  // namespace M_Logic
