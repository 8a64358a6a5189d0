// The walking character: its loop of way points with the waits looked up by the next point,
// standing still while it waits, the list helper, and what it does with no way point at all.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/nav/NavArea.h"
#include "engine/platform/Log.h"
#include "framework/scene/SceneTypes.h"
#include "framework/scene/nav/NpcNavigation.h"

using M_Component::NpcNavigation;
using tw::Vector3;

namespace {

constexpr float kStep = 0.02f;

class NpcNavigationTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterSceneTypes();  // the wait ends through an invoked operation
        tw::EngineLog::SetEcho(false);
        _logId = tw::EngineLog::Subscribe([this](const tw::LogMessage& m) {
            if (m.kind == tw::LogKind::Warning) warnings.push_back(m.text);
        });
    }
    void TearDown() override {
        tw::EngineLog::Unsubscribe(_logId);
        tw::EngineLog::SetEcho(true);
    }
    tw::Transform* Point(Vector3 at) {
        tw::SceneObject* o = rt.ActiveScene().CreateObject("Point");
        o->GetTransform()->localPosition = at;
        return o->GetTransform();
    }
    NpcNavigation* Npc(Vector3 at) {
        tw::SceneObject* o = rt.ActiveScene().CreateObject("Npc");
        o->GetTransform()->localPosition = at;
        return o->AddComponent<NpcNavigation>();
    }
    Vector3 At(const NpcNavigation* npc) const { return npc->GetTransform()->Position(); }
    // Steps until the character heads for way point `idx`; the seconds that took (-1: never).
    float Until(NpcNavigation* npc, int idx, float limit = 20) {
        for (float t = kStep; t <= limit; t += kStep) {
            rt.Step(kStep);
            if (npc->_passingPointIdx == idx) return t;
        }
        return -1;
    }
    tw::Runtime rt;
    std::vector<std::string> warnings;

private:
    int _logId = 0;
};

TEST_F(NpcNavigationTest, LoopsRoundThePointsWaitingWhereDelayTimeSays) {
    // An L-shaped floor: the points (0, 0), (10, 0), (10, 10) lie on it.
    auto* floor = rt.ActiveScene().CreateObject("Floor")->AddComponent<tw::NavArea>();
    floor->polygons = {{{{-1, 0, -1}, {11, 0, -1}, {11, 0, 1}, {-1, 0, 1}}},
                       {{{9, 0, 1}, {11, 0, 1}, {11, 0, 11}, {9, 0, 11}}}};
    NpcNavigation* npc = Npc({0, 0, 0});
    npc->passingPoints = {tw::Ref<tw::Transform>(Point({0, 0, 0})), tw::Ref<tw::Transform>(Point({10, 0, 0})),
                          tw::Ref<tw::Transform>(Point({10, 0, 10}))};
    npc->delayTime = {0, 2, 0};

    // The first frame: the agent is added, point 0 is reached at once, point 1 is next and its
    // wait (2 s) begins.
    rt.Step(kStep);
    ASSERT_TRUE(npc->_nav);
    EXPECT_EQ(npc->_passingPointIdx, 1);
    EXPECT_TRUE(npc->_isLock);
    EXPECT_TRUE(npc->_nav->isStopped);
    EXPECT_EQ(npc->_targetPos, (Vector3{10, 0, 0}));
    // While it waits it stands still and its destination stays point 0.
    float waited = 0;
    while (npc->_isLock && waited < 5) {
        rt.Step(kStep);
        waited += kStep;
        ASSERT_EQ(At(npc), (Vector3{0, 0, 0})) << "at " << waited << " s";
        if (npc->_isLock) ASSERT_EQ(npc->_nav->Destination(), (Vector3{0, 0, 0}));
    }
    EXPECT_NEAR(waited, 2, kStep * 1.5f);
    EXPECT_FALSE(npc->_nav->isStopped);

    // On reaching point 1 it heads for point 2 at once (its wait is 0): no frame stands still.
    float toPoint1 = Until(npc, 2);
    ASSERT_GT(toPoint1, 0);
    EXPECT_FALSE(npc->_isLock);
    EXPECT_LT(std::fabs(At(npc).x - 10), 1);
    Vector3 before = At(npc);
    rt.Step(kStep);
    rt.Step(kStep);
    EXPECT_GT(At(npc).z, before.z) << "on towards point 2";
    EXPECT_EQ(npc->_nav->Destination(), (Vector3{10, 0, 10}));

    // After point 2 it starts again at point 0, walking there over the floor.
    ASSERT_GT(Until(npc, 0), 0);
    EXPECT_FALSE(npc->_isLock);
    EXPECT_EQ(npc->_targetPos, (Vector3{0, 0, 0}));
    ASSERT_GT(Until(npc, 1), 0);
    EXPECT_TRUE(npc->_isLock) << "point 0 reached again: the 2 s wait before point 1";
    EXPECT_LT(At(npc).x, 1);
    EXPECT_TRUE(warnings.empty());
}

TEST_F(NpcNavigationTest, NoWayPointStandsStillAndSaysSoOnce) {
    struct Case {
        const char* name;
        std::vector<tw::Ref<tw::Transform>> points;
    };
    tw::Transform* gone = Point({5, 0, 5});
    tw::DestroyImmediate(gone->Owner());
    const std::vector<Case> cases = {
        {"an empty list", {}},
        {"entries never set", {tw::Ref<tw::Transform>(), tw::Ref<tw::Transform>()}},
        {"way points destroyed", {tw::Ref<tw::Transform>(gone)}},
    };
    for (const auto& c : cases) {
        warnings.clear();
        NpcNavigation* npc = Npc({3, 0, 3});
        npc->passingPoints = c.points;
        for (int f = 0; f < 50; ++f) rt.Step(kStep);
        EXPECT_EQ(At(npc), (Vector3{3, 0, 3})) << c.name;
        ASSERT_TRUE(npc->_nav) << c.name;
        EXPECT_FALSE(npc->_nav->HasPath()) << c.name;
        ASSERT_EQ(warnings.size(), 1u) << c.name;
        EXPECT_NE(warnings[0].find("Npc: no way point set; standing still"), std::string::npos)
            << warnings[0];
        tw::DestroyImmediate(npc->Owner());
    }
    // Given a way point later, it goes there (starting at the first) and may say so again after.
    warnings.clear();
    NpcNavigation* npc = Npc({3, 0, 3});
    rt.Step(kStep);
    npc->passingPoints = {tw::Ref<tw::Transform>(Point({3, 0, 8}))};
    ASSERT_GT(Until(npc, 0), 0);
    for (int f = 0; f < 200; ++f) rt.Step(kStep);
    EXPECT_NEAR(At(npc).z, 8, 1.0f);
    npc->passingPoints.clear();
    rt.Step(kStep);
    rt.Step(kStep);
    EXPECT_EQ(warnings.size(), 2u);
}

TEST_F(NpcNavigationTest, RefreshPassingListFitsTheDelaysToThePoints) {
    NpcNavigation* npc = Npc({});
    npc->passingPoints.resize(4);
    npc->delayTime = {3, 1};
    npc->RefreshPassingList();
    EXPECT_EQ(npc->delayTime, (std::vector<int32_t>{3, 1, 0, 0}));
    npc->passingPoints.resize(1);
    npc->RefreshPassingList();
    EXPECT_EQ(npc->delayTime, (std::vector<int32_t>{3}));
}

}  // namespace
