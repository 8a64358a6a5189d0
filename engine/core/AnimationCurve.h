#pragma once
// AnimationCurve: a value over time given by keyframes with tangents, evaluated as a cubic
// Hermite spline between neighbouring keys and held flat before the first and after the last.
// Used as a custom ease of tweens (time and value 0..1) and for the curves of animation clips.
//
// In files: {"keys": [{"time": 0, "value": 0, "inTangent": 0, "outTangent": 2}, ...]}
// (keys in ascending time; the loader sorts them).
#include <vector>

#include "engine/core/FieldCodec.h"

namespace tw {

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;

    static void Reflect(FieldListBuilder<Keyframe>& b) {
        b.Field("time", &Keyframe::time)
            .Field("value", &Keyframe::value)
            .Field("inTangent", &Keyframe::inTangent)
            .Field("outTangent", &Keyframe::outTangent);
    }
};

struct AnimationCurve {
    std::vector<Keyframe> keys;

    bool Empty() const { return keys.empty(); }
    // 0 for an empty curve.
    float Evaluate(float time) const;
    // Keeps the keys in ascending time (stable for equal times).
    void SortKeys();
    float Length() const { return keys.empty() ? 0 : keys.back().time - keys.front().time; }

    // The straight line from (0, 0) to (1, 1), and a smooth S from (0, 0) to (1, 1).
    static AnimationCurve Linear01();
    static AnimationCurve EaseInOut01();
};

// More keys than this in a file is an error (a curve is evaluated every frame).
inline constexpr size_t kMaxCurveKeys = 1024;

template <>
struct FieldCodec<AnimationCurve> {
    static Json Save(const AnimationCurve& v, RefContext& ctx) {
        return Json{{"keys", FieldCodec<std::vector<Keyframe>>::Save(v.keys, ctx)}};
    }
    static void Load(AnimationCurve& v, const Json& j, RefContext& ctx, const std::string& path) {
        if (!j.is_object()) FieldTypeError(path, "an object", j);
        for (auto& [key, value] : j.items())
            if (key != "keys") throw ContentError(path + ": unknown field '" + key + "'");
        if (!j.contains("keys")) return;
        const Json& keys = j["keys"];
        if (keys.is_array() && keys.size() > kMaxCurveKeys)
            throw ContentError(path + "/keys: " + std::to_string(keys.size()) + " keys, more than the limit of " +
                               std::to_string(kMaxCurveKeys));
        AnimationCurve out;
        FieldCodec<std::vector<Keyframe>>::Load(out.keys, keys, ctx, path + "/keys");
        out.SortKeys();
        v = std::move(out);
    }
};

}  // namespace tw
