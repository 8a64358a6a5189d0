// FishAICom from scripts: the status operations, the fields, and the records shared by reference.
#include <gtest/gtest.h>

#include "LuaBridgeFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "framework/scene/fish/FishAICom.h"

namespace twtest {
namespace {

class FishScriptTest : public LuaBridgeTest {
protected:
    // The fish needs its swim area, speed limits and bait set before the first frame, so they are
    // filled in ahead of Step. The script then looks the same component up by name and keeps it in
    // the global fish.
    void SetUp() override {
        Boot();
        tw::SceneObject* o = Runtime().ActiveScene().CreateObject("Fish");
        o->AddComponent<tw::RectTransform>();
        o->AddComponent<tw::CanvasGroup>();
        fish = o->AddComponent<M_Logic::FishAICom>();
        // A diamond of four corners around the origin, reaching 100 units along each axis.
        fish->swimArea->points = {{0, -100}, {100, 0}, {0, 100}, {-100, 0}};
        fish->limitFish->limitSwimSpeed = {10, 20};
        fish->DiaoDian = Runtime().ActiveScene().CreateObject("Bait")->AddComponent<tw::RectTransform>();
        Step();
        Run("fish = Engine.SceneObject.Find('Fish'):GetComponent('M_Logic.FishAICom')");
    }
    M_Logic::FishAICom* fish = nullptr;
};

TEST_F(FishScriptTest, StatusOperationsAndFieldsReachTheFish) {
    // No frame runs inside this script, so the values are those the status calls leave. Hooking
    // turns the angle by half a circle without wrapping: 300 + 180 gives 480, not 120. Comparing
    // born.x with itself only proves that the field can be read as a number other than NaN.
    Run(R"(
        fish.curFish.swimDicAngle = 300
        fish:SetHookStatus()
        assert(fish.Out == true and fish.Point == nil)
        assert(fish.curFish.swimDicAngle == 480)
        fish:SetEatStatus()
        assert(fish.Point == fish.DiaoDian and fish.Out == false)
        fish:SetIdleStatus()
        assert(fish.Point == nil)
        fish.UpdateFishTime = 0.5
        fish._changeDicTime = 3
        local born = fish._bornPos
        assert(born.x == born.x and fish._swimTime > 0)
    )");
    EXPECT_FLOAT_EQ(fish->UpdateFishTime, 0.5f);
    EXPECT_FLOAT_EQ(fish->_changeDicTime, 3);
}

TEST_F(FishScriptTest, RecordsAreSharedAndAssignedByValue) {
    // Reading a record gives the fish's own, so a change through cur reaches it. Assigning a
    // record copies its values: tarFish keeps 0.25 after other moves on to 0.75. Assigning nil
    // raises an error, which pcall turns into false.
    Run(R"(
        local cur = fish.curFish
        cur.swimSpeed = 7                       -- through a kept record
        fish.limitFish.limitSwimSpeed = Engine.Vector2(1, 2)
        fish.swimArea.points = {Engine.Vector2(0, 0), Engine.Vector2(10, 0), Engine.Vector2(0, 10)}
        local other = M_Logic.FishAIInfo()
        other.swimScale = 0.25
        fish.tarFish = other                    -- copies the values
        other.swimScale = 0.75
        assert(fish.tarFish.swimScale == 0.25)
        assert(not pcall(function() fish.curFish = nil end))
    )");
    EXPECT_FLOAT_EQ(fish->curFish->swimSpeed, 7);
    EXPECT_EQ(fish->limitFish->limitSwimSpeed, (tw::Vector2{1, 2}));
    // The three points from the script replace the four of SetUp rather than being added to them.
    EXPECT_EQ(fish->swimArea->points.size(), 3u);
    EXPECT_FLOAT_EQ(fish->tarFish->swimScale, 0.25f);
}

}  // namespace
}  // namespace twtest
