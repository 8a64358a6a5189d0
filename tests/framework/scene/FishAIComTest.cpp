// FishAICom: the random draws, the three states, the flip-book, mirroring and repeatability.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "FishFixture.h"
#include "engine/core/SceneFile.h"
#include "framework/core/Util.h"
#include "framework/scene/SceneTypes.h"

using M_Logic::FishAICom;
using M_Logic::FishAILimit;
using tw::Vector2;

namespace fishtest {
namespace {

TEST(FishAILimitTest, DrawsStayWithinTheirRanges) {
    enum Draw { ChangeTime, Speed, Scale, Alpha };
    struct Case {
        Draw draw;
        Vector2 range;
        float lo, hi;
    };
    const Case cases[] = {
        {ChangeTime, {0, 0}, 0.1f, 0.2f},  // lo = 0.1, hi = 0: the draw's size is 0..0.1
        {ChangeTime, {3, 1}, 1, 3},       {Speed, {-5, 10}, 0, 10}, {Speed, {7, 7}, 7, 7},
        {Scale, {0.5f, 3}, 0.5f, 1},      {Alpha, {2, -1}, 0, 1},
    };
    tw::Random::Seed(3);
    for (const auto& c : cases) {
        FishAILimit l;
        l.limitSwimSpeed = l.limitSwimScale = l.limitSwimAlpha = c.range;
        float lo = 1e9f, hi = -1e9f;
        for (int i = 0; i < 2000; ++i) {
            float v = c.draw == ChangeTime ? l.GetRandomChangeTime(c.range)
                      : c.draw == Speed    ? l.GetInitSwimSpeed()
                      : c.draw == Scale    ? l.GetInitSwimScale()
                                           : l.GetInitSwimAlpha();
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
        EXPECT_GE(lo, c.lo - 1e-5f) << c.draw << " " << c.range.x << ".." << c.range.y;
        EXPECT_LE(hi, c.hi + 1e-5f) << c.draw << " " << c.range.x << ".." << c.range.y;
        // The whole range is used, not one end of it.
        EXPECT_LE(lo, c.lo + (c.hi - c.lo) * 0.05f + 1e-5f);
        EXPECT_GE(hi, c.hi - (c.hi - c.lo) * 0.05f - 1e-5f);
    }
}

TEST_F(PondTest, BirthAndEveryStepStayInsideTheDiamond) {
    std::vector<FishAICom*> fish;
    for (int i = 0; i < 20; ++i) {
        fish.push_back(AddFish());
        fish.back()->limitFish->limitSwimSpeed = {300, 600};  // fast enough to hit the edges often
    }
    Step();
    for (auto* f : fish) EXPECT_TRUE(FishAICom::__InsidePolygon(kDiamond, f->_bornPos));
    for (int frame = 0; frame < 400; ++frame) {
        Step();
        for (auto* f : fish) ASSERT_TRUE(FishAICom::__InsidePolygon(kDiamond, Pos(f))) << frame;
    }
}

TEST_F(PondTest, AnAreaWithoutPairOfCrossingsKeepsTheLastPoint) {
    // The square's random-point draw never finds two crossings: the fish keeps its authored
    // birth place and still swims, turns and animates inside.
    FishAICom* f = AddFish(kSquare);
    f->Owner()->GetComponent<tw::RectTransform>()->SetAnchoredPosition({30, -40});
    Step();
    EXPECT_EQ(f->_bornPos, (Vector2{30, -40}));
    for (int i = 0; i < 200; ++i) {
        Step();
        ASSERT_TRUE(FishAICom::__InsidePolygon(kSquare, Pos(f)));
    }
}

TEST_F(PondTest, AnAreaOfFewerThanThreePointsNeverMoves) {
    FishAICom* f = AddFish({{0, 0}, {50, 0}});
    Step();
    Vector2 start = Pos(f);
    Step(50);
    EXPECT_EQ(Pos(f), start);
    EXPECT_GT(f->_swimTime, 2.0f);
}

TEST_F(PondTest, TheFlipBookChangesFrameEveryPeriodInOrder) {
    dt = 0.04f;  // 0.2 s is 5 frames exactly (at 0.05 s the float clock needs a fifth step too)
    FishAICom* f = AddFish();
    Step();  // first frame: "img_dz0", and its clock has run one step
    std::vector<std::string> seen{Frame(f)};
    for (int i = 0; i < 15; ++i) {
        Step();
        seen.push_back(Frame(f));
    }
    std::vector<std::string> want;
    for (int i = 0; i <= 15; ++i) want.push_back("img_dz" + std::to_string(((i + 1) / 5) % 3));
    EXPECT_EQ(seen, want);
}

TEST_F(PondTest, MirroringFollowsTheSignedRemainderOfTheHeading) {
    struct Case {
        float heading;
        bool mirrored;
    };
    const Case cases[] = {{-135, false}, {480, true},  {90, false},   {91, true},
                          {269, true},   {270, false}, {-200, false}, {0, false}};
    FishAICom* f = AddFish();
    Step();
    f->Out = true;  // hooked: the heading stays as set
    for (const auto& c : cases) {
        f->curFish->swimDicAngle = c.heading;
        Step();
        float s = f->curFish->swimScale;
        tw::Vector3 scale = f->GetTransform()->localScale;
        EXPECT_FLOAT_EQ(scale.x, s);
        EXPECT_FLOAT_EQ(scale.y, c.mirrored ? -s : s) << c.heading;
    }
}

TEST_F(PondTest, HookReversesTheHeadingWithoutWrappingAndDrawsASpeedEveryFrame) {
    FishAICom* f = AddFish();
    f->limitFish->limitSwimSpeed = {10, 90};
    Step();
    f->curFish->swimDicAngle = 300;
    f->Point = f->_rtf;  // hooking clears the eat marker
    f->SetHookStatus();
    EXPECT_EQ(f->curFish->swimDicAngle, 480);
    EXPECT_FALSE(f->Point);
    EXPECT_TRUE(f->Out);
    std::vector<float> speeds;
    for (int i = 0; i < 5; ++i) {
        Step();
        speeds.push_back(f->curFish->swimSpeed);
        EXPECT_EQ(f->curFish->swimDicAngle, 480);
        EXPECT_LT(f->GetTransform()->localScale.y, 0);
    }
    std::sort(speeds.begin(), speeds.end());
    EXPECT_NE(speeds.front(), speeds.back());
}

TEST_F(PondTest, EatingSwimsToTheBaitAndStopsWithTheHeadOnIt) {
    tw::SceneObject* bait = pond->CreateChild("Bait");
    auto* baitRect = bait->AddComponent<tw::RectTransform>();
    FishAICom* f = AddFish(kSquare);
    f->limitFish->limitSwimScale = {1, 1};
    f->limitFish->limitSwimSpeed = {60, 60};
    Step();
    f->Owner()->GetComponent<tw::RectTransform>()->SetAnchoredPosition({-80, -60});
    baitRect->SetAnchoredPosition({50, 40});
    f->DiaoDian = baitRect;
    f->SetEatStatus();
    EXPECT_EQ(f->Point.Get(), baitRect);
    EXPECT_FALSE(f->Out);
    // Before each frame: the squared distance from the marker to the point 76.8 ahead (scale 1)
    // of the fish, heading for the marker.
    std::vector<float> spaces;
    while (f->curFish->swimSpeed != 0 && spaces.size() < 400) {
        tw::Transform* t = f->GetTransform();
        float heading = Util::Get2DAngle(baitRect->Position(), t->Position());
        tw::Vector3 head = FishAICom::_GetPoint(t->localPosition, heading, 76.8f);
        spaces.push_back(Util::GetPointSpace(baitRect->localPosition, head));
        Step();
    }
    ASSERT_LT(spaces.size(), 400u);
    ASSERT_GE(spaces.size(), 2u);
    EXPECT_LE(spaces.back(), 20);
    EXPECT_GT(spaces[spaces.size() - 2], 20);
    // The marker moving away doesn't start it again.
    baitRect->SetAnchoredPosition({-50, -50});
    Vector2 at = Pos(f);
    Step(10);
    EXPECT_EQ(f->curFish->swimSpeed, 0);
    EXPECT_EQ(Pos(f), at);
    // Back to idle: the next speed target is drawn and the fish swims again.
    f->SetIdleStatus();
    EXPECT_FALSE(f->Point);
    Step(60);
    EXPECT_NE(Pos(f), at);
}

TEST_F(PondTest, IdleRampsReachTheirTargetsAtThePeriodsEnd) {
    FishAICom* f = AddFish();
    auto& l = *f->limitFish;
    l.limitChangeSpeedTime = {1, 1};
    l.limitSwimSpeed = {10, 50};
    Step();
    // Wait for the first speed target, then follow one whole period.
    while (f->_upSpeedValue == 0) Step();
    float target = f->tarFish->swimSpeed;
    Step(20);  // the target frame applied nothing yet; 20 increments of 0.05 s make the period
    EXPECT_NEAR(f->curFish->swimSpeed, target, 1e-3f);
}

TEST_F(PondTest, ASeededPondRepeatsExactly) {
    auto run = [this] {
        tw::Random::Seed(77);
        std::vector<FishAICom*> fish{AddFish(), AddFish(), AddFish()};
        Step(120);
        std::vector<float> out;
        for (auto* f : fish) {
            out.push_back(Pos(f).x);
            out.push_back(Pos(f).y);
            out.push_back(f->curFish->swimScale);
            tw::DestroyImmediate(f->Owner());
        }
        return out;
    };
    EXPECT_EQ(run(), run());
}

TEST(FishSceneFileTest, RecordsLoadFromSceneFiles) {
    RegisterSceneTypes();
    tw::EngineLog::SetEcho(false);
    auto scene = tw::SceneFile::LoadScene(R"({"objects": [{"name": "Fish", "components": [
        {"type": "M_Logic.FishAICom", "UpdateFishTime": 0.3,
         "swimArea": {"points": [[0, -100], [100, 0], [0, 100], [-100, 0]]},
         "limitFish": {"limitSwimSpeed": {"x": 10, "y": 20}},
         "curFish": {"swimDicAngleSpeed": 50}}]}]})",
                                          "pond.json");
    auto* f = scene->Roots().front()->GetComponent<FishAICom>();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->swimArea->points, kDiamond);
    EXPECT_EQ(f->limitFish->limitSwimSpeed, (Vector2{10, 20}));
    EXPECT_EQ(f->curFish->swimDicAngleSpeed, 50);
    EXPECT_FLOAT_EQ(f->UpdateFishTime, 0.3f);
    try {
        tw::SceneFile::LoadScene(
            R"({"objects": [{"components": [{"type": "M_Logic.FishAICom", "curFish": {"speed": 1}}]}]})",
            "bad.json");
        ADD_FAILURE() << "an unknown record field loaded";
    } catch (const tw::ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("unknown field 'speed'"), std::string::npos) << e.what();
    }
    tw::EngineLog::SetEcho(true);
}

}  // namespace
}  // namespace fishtest
