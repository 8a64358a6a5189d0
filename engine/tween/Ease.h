#pragma once
// Eases: how a tween's progress (0..1 of its time) maps to the fraction of the way travelled.
// Linear and the usual families in, out and in-out; Back overshoots by `overshoot` (1.70158 by
// default), Elastic takes an amplitude (`overshoot`, at least 1) and a period (`period`, a fraction
// of the duration). A custom curve (AnimationCurve) replaces the named ease when a tween has one.
#include <span>

#include "engine/ui/NamedEnum.h"

namespace tw {

enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};

inline constexpr const char* kEaseNames[] = {
    "Linear",
    "InSine", "OutSine", "InOutSine",
    "InQuad", "OutQuad", "InOutQuad",
    "InCubic", "OutCubic", "InOutCubic",
    "InQuart", "OutQuart", "InOutQuart",
    "InQuint", "OutQuint", "InOutQuint",
    "InExpo", "OutExpo", "InOutExpo",
    "InCirc", "OutCirc", "InOutCirc",
    "InBack", "OutBack", "InOutBack",
    "InElastic", "OutElastic", "InOutElastic",
    "InBounce", "OutBounce", "InOutBounce",
};
constexpr std::span<const char* const> EnumNames(Ease) {
    return kEaseNames;
}
template <>
struct FieldCodec<Ease> : NamedEnumCodec<Ease> {};

inline constexpr float kDefaultOvershoot = 1.70158f;
inline constexpr float kDefaultPeriod = 0.3f;

// The eased fraction for progress t in [0, 1] (t outside is clamped). Exact at the ends: 0 -> 0, 1 -> 1.
float EaseValue(Ease ease, float t, float overshoot = kDefaultOvershoot, float period = kDefaultPeriod);

}  // namespace tw
