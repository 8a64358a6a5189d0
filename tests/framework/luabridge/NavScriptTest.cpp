// NpcNavigation and its agent from scripts: way points set as a list, the delays, the agent's
// settings and what it reports, and the character's own state read-only.
#include <gtest/gtest.h>

#include "LuaBridgeFixture.h"
#include "engine/nav/NavMeshAgent.h"
#include "framework/scene/nav/NpcNavigation.h"

namespace twtest {
namespace {

// Drives one walker through a two-point route from Lua and cross-checks the result from C++. The
// script stores the component in the Lua global npc, so later chunks reach the same object that
// the C++ pointer holds. Stepping frames between the chunks moves the route on.
class NavScriptTest : public LuaBridgeTest {};

TEST_F(NavScriptTest, ScriptsSetTheWayPointsAndReadTheAgent) {
    Boot();
    tw::Scene& scene = Runtime().ActiveScene();
    scene.CreateObject("P0")->GetTransform()->localPosition = {0, 0, 6};
    scene.CreateObject("P1")->GetTransform()->localPosition = {6, 0, 6};
    auto* npc = scene.CreateObject("Npc")->AddComponent<M_Component::NpcNavigation>();
    Run(R"(
        npc = Engine.SceneObject.Find('Npc'):GetComponent('M_Component.NpcNavigation')
        npc.passingPoints = {Engine.SceneObject.Find('P0').transform, Engine.SceneObject.Find('P1').transform}
        npc.delayTime = {0, 3}
        npc:RefreshPassingList()
        assert(#npc.delayTime == 2 and npc.delayTime[2] == 3)
        assert(npc._passingPointIdx == -1 and npc._isLock == false)
        assert(not pcall(function() npc._isLock = true end), '_isLock is the component\'s own')
    )");
    // One frame takes _passingPointIdx from -1 to 0. The chunk after it reads _nav, so it depends
    // on this step.
    Step();
    Run(R"(
        local agent = npc._nav
        assert(agent ~= nil and npc._passingPointIdx == 0)
        agent.speed = 12
        agent.acceleration = 0
        assert(agent.pathStatus == Engine.NavPathStatus.Complete and agent.hasPath)
        assert(math.abs(agent.remainingDistance - 6) < 1e-3, agent.remainingDistance)
        local d = agent.destination
        assert(d.x == 0 and d.z == 6)
    )");
    // Enough frames to reach P0 and move the index on to 1, where the component reports itself
    // locked.
    Step(40);
    EXPECT_EQ(npc->_passingPointIdx, 1);
    EXPECT_TRUE(npc->_isLock);
    EXPECT_FLOAT_EQ(npc->_nav->speed, 12);
    // agent was local to the earlier chunk, so it is fetched again. The unobstructed path has two
    // corners, its start and its end.
    Run(R"(
        local agent = npc._nav
        assert(agent.isStopped and agent.velocity.z == 0)
        agent.destination = Engine.Vector3(0, 0, -4)
        assert(#agent.pathCorners == 2)
        agent:ResetPath()
        assert(not agent.hasPath and agent.pathStatus == Engine.NavPathStatus.Invalid)
    )");
}

}  // namespace
}  // namespace twtest
