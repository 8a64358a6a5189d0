// Eases at their ends and mid-points, and custom curves.
#include <gtest/gtest.h>

#include "engine/core/AnimationCurve.h"
#include "engine/tween/Ease.h"

namespace {

using tw::Ease;

struct EaseCase {
    Ease ease;
    float mid;  // value at t = 0.5
};

TEST(EaseTest, EveryEaseStartsAtZeroEndsAtOneAndPassesItsMidPoint) {
    const EaseCase cases[] = {
        {Ease::Linear, 0.5f},          {Ease::InSine, 0.2928932f},   {Ease::OutSine, 0.7071068f},
        {Ease::InOutSine, 0.5f},       {Ease::InQuad, 0.25f},        {Ease::OutQuad, 0.75f},
        {Ease::InOutQuad, 0.5f},       {Ease::InCubic, 0.125f},      {Ease::OutCubic, 0.875f},
        {Ease::InOutCubic, 0.5f},      {Ease::InQuart, 0.0625f},     {Ease::OutQuart, 0.9375f},
        {Ease::InOutQuart, 0.5f},      {Ease::InQuint, 0.03125f},    {Ease::OutQuint, 0.96875f},
        {Ease::InOutQuint, 0.5f},      {Ease::InExpo, 0.03125f},     {Ease::OutExpo, 0.96875f},
        {Ease::InOutExpo, 0.5f},       {Ease::InCirc, 0.1339746f},   {Ease::OutCirc, 0.8660254f},
        {Ease::InOutCirc, 0.5f},       {Ease::InBack, -0.0876975f},  {Ease::OutBack, 1.0876975f},
        {Ease::InOutBack, 0.5f},       {Ease::InBounce, 0.234375f},  {Ease::OutBounce, 0.765625f},
        {Ease::InOutBounce, 0.5f},     {Ease::InOutElastic, 0.5f},
    };
    for (const auto& c : cases) {
        // The enum value is used as the index, so the table of names has to keep the order of the
        // enum.
        const char* name = tw::kEaseNames[static_cast<int>(c.ease)];
        EXPECT_FLOAT_EQ(tw::EaseValue(c.ease, 0), 0) << name;
        EXPECT_FLOAT_EQ(tw::EaseValue(c.ease, 1), 1) << name;
        // The expected values are written with about seven digits, hence a tolerance here instead
        // of the float comparison used for the ends.
        EXPECT_NEAR(tw::EaseValue(c.ease, 0.5f), c.mid, 1e-5f) << name;
    }
    // These two are checked at their ends only and have no row in the table above.
    for (Ease e : {Ease::InElastic, Ease::OutElastic}) {
        EXPECT_FLOAT_EQ(tw::EaseValue(e, 0), 0);
        EXPECT_FLOAT_EQ(tw::EaseValue(e, 1), 1);
    }
}

TEST(EaseTest, ProgressOutsideTheTweenIsClamped) {
    // The clamp gives exactly 0 and 1, even for an ease that goes beyond that range within the
    // tween.
    EXPECT_EQ(tw::EaseValue(Ease::OutBack, -2), 0);
    EXPECT_EQ(tw::EaseValue(Ease::OutBack, 3), 1);
    // Comparisons with NaN are false, so a clamp made of plain comparisons could let it through;
    // the result must be 0.
    EXPECT_EQ(tw::EaseValue(Ease::InQuad, std::nanf("")), 0);
}

TEST(EaseTest, ElasticOutOvershootsAndBackInDipsBelowZero) {
    EXPECT_GT(tw::EaseValue(Ease::OutElastic, 0.15f), 1.0f);
    EXPECT_LT(tw::EaseValue(Ease::InBack, 0.2f), 0.0f);
}

TEST(AnimationCurveTest, HermiteBetweenKeysAndFlatOutside) {
    tw::AnimationCurve line = tw::AnimationCurve::Linear01();
    EXPECT_FLOAT_EQ(line.Evaluate(0.25f), 0.25f);
    tw::AnimationCurve s = tw::AnimationCurve::EaseInOut01();
    EXPECT_FLOAT_EQ(s.Evaluate(0.5f), 0.5f);
    // At 0.25 this is 3 * 0.0625 - 2 * 0.015625 = 0.1875 - 0.03125 = 0.15625.
    EXPECT_FLOAT_EQ(s.Evaluate(0.25f), 0.15625f);  // 3t^2 - 2t^3
    // Outside the keys the curve holds the value of the nearest one, and a curve without keys
    // gives 0.
    EXPECT_FLOAT_EQ(s.Evaluate(-1), 0);
    EXPECT_FLOAT_EQ(s.Evaluate(2), 1);
    EXPECT_EQ(tw::AnimationCurve{}.Evaluate(0.5f), 0);
}

TEST(AnimationCurveTest, FilesSortTheirKeysAndBoundTheirCount) {
    tw::RefContext ctx;
    tw::AnimationCurve c;
    // The keys are given in the wrong order on purpose. The key at time 0 must come first and
    // bring its own tangent along.
    tw::FieldCodec<tw::AnimationCurve>::Load(
        c, tw::Json::parse(R"({"keys": [{"time": 1, "value": 2}, {"time": 0, "value": 0, "outTangent": 2}]})"), ctx,
        "t.json/curve");
    ASSERT_EQ(c.keys.size(), 2u);
    EXPECT_EQ(c.keys[0].time, 0);
    EXPECT_EQ(c.keys[0].outTangent, 2);
    tw::Json many = tw::Json::object();
    many["keys"] = tw::Json::array();
    // The loop includes the limit itself, which makes 1025 keys, one more than allowed.
    for (size_t i = 0; i <= tw::kMaxCurveKeys; ++i) many["keys"].push_back({{"time", i}});
    try {
        tw::FieldCodec<tw::AnimationCurve>::Load(c, many, ctx, "t.json/curve");
        FAIL() << "no error";
    } catch (const tw::ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("t.json/curve/keys"), std::string::npos);
        EXPECT_NE(std::string(e.what()).find("limit of 1024"), std::string::npos);
    }
    // The two keys of the first load are still there, so a load that fails must not touch the
    // curve it was given.
    EXPECT_EQ(c.keys.size(), 2u);  // unchanged
}

}  // namespace
