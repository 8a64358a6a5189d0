// The agent walking: along a found path and only over the areas, speeding up and braking to its
// point of rest, standing still while stopped, a straight line without areas, taking up areas that
// change, and repeating itself exactly under a fixed step.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/SceneFile.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavArea.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavTypes.h"
#include "engine/nav/NavWorld.h"
#include "engine/platform/Log.h"

using namespace tw;

namespace {

// With one fixed step, frame counts turn into seconds: 25 frames are 0.5 s and a budget of 2000
// frames is 40 s.
constexpr float kStep = 0.02f;

NavPolygon Square(float x0, float z0, float x1, float z1) {
    return {{{x0, 0, z0}, {x1, 0, z0}, {x1, 0, z1}, {x0, 0, z1}}};
}

// On the L of squares A (0..10, 0..10), B (10..20, 0..10), C (10..20, 10..20).
bool OnTheL(Vector3 p) {
    // The path bends exactly at (10, 10), on the rim of the areas, so float rounding needs a
    // thousandth of slack on each side.
    const float e = 1e-3f;
    bool a = p.x >= -e && p.x <= 10 + e && p.z >= -e && p.z <= 10 + e;
    bool bc = p.x >= 10 - e && p.x <= 20 + e && p.z >= -e && p.z <= 20 + e;
    return (a || bc) && std::fabs(p.y) < e;
}

class NavMeshAgentTest : public ::testing::Test {
protected:
    NavArea* AddL(Vector3 at = {}) {
        SceneObject* ground = rt.ActiveScene().CreateObject("Ground");
        ground->GetTransform()->localPosition = at;
        auto* area = ground->AddComponent<NavArea>();
        area->polygons = {Square(0, 0, 10, 10), Square(10, 0, 20, 10), Square(10, 10, 20, 20)};
        // The polygons are assigned after the component was added, hence the explicit Refresh.
        // Moving or scaling the transform later is picked up without one, as the tests below rely
        // on.
        area->Refresh();
        return area;
    }
    NavMeshAgent* AddAgent(Vector3 at) {
        SceneObject* o = rt.ActiveScene().CreateObject("Npc");
        o->GetTransform()->localPosition = at;
        return o->AddComponent<NavMeshAgent>();
    }
    // Steps until the agent rests (or the frame budget runs out); the frames taken.
    int WalkToRest(NavMeshAgent* agent, int budget = 2000) {
        // Steps first and looks afterwards, so the result is at least 1, and -1 is left to mean
        // that the budget ran out; callers test for > 0.
        for (int f = 1; f <= budget; ++f) {
            rt.Step(kStep);
            if (agent->RemainingDistance() <= agent->stoppingDistance + 1e-5f) return f;
        }
        return -1;
    }
    Runtime rt;
};

TEST_F(NavMeshAgentTest, WalksRoundTheCornerOverTheAreaAndRestsOnTheDestination) {
    AddL();
    NavMeshAgent* agent = AddAgent({5, 0, 5});
    // The straight line would leave A at z = 10 with x = 5 + 7 * 5 / 13 = 7.7 and cross the
    // quarter the L leaves out, so the path has to bend at the inner corner (10, 10).
    ASSERT_TRUE(agent->SetDestination({12, 0, 18}));
    EXPECT_EQ(agent->PathStatus(), NavPathStatus::Complete);
    auto corners = agent->PathCorners();
    ASSERT_EQ(corners.size(), 3u);
    EXPECT_NEAR(corners[1].x, 10, 1e-4f);
    EXPECT_NEAR(corners[1].z, 10, 1e-4f);
    // Read before the first step, while it is still the whole path: (5, 5) to (10, 10) is 7.07, on
    // to (12, 18) is 8.25, together 15.32.
    float length = agent->RemainingDistance();
    EXPECT_NEAR(length, std::sqrt(50.0f) + std::sqrt(68.0f), 1e-3f);

    Transform* t = agent->GetTransform();
    bool offTheArea = false;
    float topSpeed = 0;
    int frames = 0;
    // Compares with exactly 0 because arrival puts the agent on the destination itself, which the
    // position check below also asks for; the frame cap ends the loop for an agent that gets
    // stuck.
    for (; frames < 2000 && agent->RemainingDistance() > 0; ++frames) {
        rt.Step(kStep);
        offTheArea |= !OnTheL(t->Position());
        topSpeed = std::max(topSpeed, agent->Velocity().Length());
    }
    EXPECT_FALSE(offTheArea);
    EXPECT_EQ(t->Position(), (Vector3{12, 0, 18}));
    EXPECT_NEAR(topSpeed, agent->speed, 1e-3f);
    // About the length at full speed, plus the time lost speeding up and braking (speed / accel each).
    float expected = length / agent->speed + agent->speed / agent->acceleration;
    // A ramp lasts speed / acceleration but covers only half the ground full speed would, so it
    // loses half that time, and the two ramps together lose the single term added above. With
    // speed 5 and acceleration 20 that would be 15.32 / 5 + 0.25 = 3.31 s. The tolerance is 7.5
    // frames.
    EXPECT_NEAR(frames * kStep, expected, 0.15f);
    rt.Step(kStep);
    EXPECT_EQ(agent->Velocity(), (Vector3{}));
    EXPECT_EQ(t->Position(), (Vector3{12, 0, 18}));
    // It faces the way it went last: from the corner (10, 10) to (12, 18).
    Vector3 facing = t->Rotation() * Vector3::Forward();
    EXPECT_NEAR(facing.x, 2 / std::sqrt(68.0f), 1e-3f);
    EXPECT_NEAR(facing.z, 8 / std::sqrt(68.0f), 1e-3f);
}

TEST_F(NavMeshAgentTest, SpeedsUpAndRestsAtTheStoppingDistance) {
    struct Case {
        const char* name;
        bool autoBraking;
        float stoppingDistance, acceleration;
    };
    const std::vector<Case> cases = {
        {"braking, resting on the point", true, 0, 8},
        {"braking, resting 2 short", true, 2, 8},
        {"no braking, resting 2 short", false, 2, 8},
        {"no acceleration limit", true, 0, 0},
    };
    for (const auto& c : cases) {
        Runtime run;
        SceneObject* o = run.ActiveScene().CreateObject("Npc");
        auto* agent = o->AddComponent<NavMeshAgent>();
        agent->autoBraking = c.autoBraking;
        agent->stoppingDistance = c.stoppingDistance;
        agent->acceleration = c.acceleration;
        agent->SetDestination({0, 0, 20});
        run.Step(kStep);
        // From rest, one step may add acceleration * kStep = 8 * 0.02 = 0.16. An acceleration of 0
        // means no limit, so full speed is there on the first frame.
        float first = agent->Velocity().Length();
        if (c.acceleration > 0)
            EXPECT_NEAR(first, c.acceleration * kStep, 1e-4f) << c.name;
        else
            EXPECT_NEAR(first, agent->speed, 1e-4f) << c.name;
        std::vector<float> speeds{first};
        for (int f = 0; f < 1000 && agent->RemainingDistance() > c.stoppingDistance + 1e-5f; ++f) {
            run.Step(kStep);
            speeds.push_back(agent->Velocity().Length());
        }
        // (The last frame's step is cut short at the point of rest in every case.)
        bool slowed = false;
        // Leaves out the last frame, whose shortened step would look like braking; differences
        // under 1e-4 count as rounding.
        for (size_t i = 1; i + 1 < speeds.size(); ++i) slowed |= speeds[i] < speeds[i - 1] - 1e-4f;
        EXPECT_NEAR(o->GetTransform()->Position().z, 20 - c.stoppingDistance, 1e-4f) << c.name;
        // Braking slows down over the last frames; without it the agent stops at full speed.
        EXPECT_EQ(slowed, c.autoBraking && c.acceleration > 0) << c.name;
        run.Step(kStep);
        EXPECT_NEAR(o->GetTransform()->Position().z, 20 - c.stoppingDistance, 1e-4f) << c.name << " stays";
    }
}

TEST_F(NavMeshAgentTest, AStoppedAgentStandsStillAndKeepsItsPath) {
    NavMeshAgent* agent = AddAgent({0, 0, 0});
    agent->SetDestination({0, 0, 10});
    for (int f = 0; f < 25; ++f) rt.Step(kStep);
    Vector3 at = agent->GetTransform()->Position();
    agent->isStopped = true;
    for (int f = 0; f < 25; ++f) rt.Step(kStep);
    // Equal without tolerance: stopping takes effect at once, with no braking distance.
    EXPECT_EQ(agent->GetTransform()->Position(), at);
    EXPECT_EQ(agent->Velocity(), (Vector3{}));
    EXPECT_TRUE(agent->HasPath());
    agent->isStopped = false;
    // The speed is raised first and the move then uses the new speed: with an acceleration of 8,
    // 0.16 * 0.02 = 0.0032. Speed kept from before the stop would carry the agent further.
    rt.Step(kStep);
    // From rest again: one step of acceleration.
    EXPECT_NEAR(agent->GetTransform()->Position().z - at.z, agent->acceleration * kStep * kStep, 1e-5f);
    EXPECT_GT(WalkToRest(agent), 0);
    EXPECT_NEAR(agent->GetTransform()->Position().z, 10, 1e-4f);

    agent->SetDestination({0, 0, 0});
    agent->ResetPath();
    rt.Step(kStep);
    EXPECT_FALSE(agent->HasPath());
    EXPECT_EQ(agent->PathStatus(), NavPathStatus::Invalid);
    EXPECT_NEAR(agent->GetTransform()->Position().z, 10, 1e-4f);
}

TEST_F(NavMeshAgentTest, WithoutAreasAStraightLineThenTheAreasOnceTheyCome) {
    NavMeshAgent* agent = AddAgent({5, 0, 5});
    agent->SetDestination({12, 3, 18});
    auto straight = agent->PathCorners();
    ASSERT_EQ(straight.size(), 2u);
    EXPECT_EQ(straight[1], (Vector3{12, 3, 18}));
    rt.Step(kStep);
    // An area joins: the next frame walks it, round the corner and on the ground.
    NavArea* area = AddL();
    // SetDestination isn't called again from here on; the agent keeps its destination and plans
    // anew when the areas change.
    rt.Step(kStep);
    auto corners = agent->PathCorners();
    ASSERT_EQ(corners.size(), 3u);
    EXPECT_NEAR(corners[1].x, 10, 1e-4f);
    EXPECT_NEAR(corners[2].y, 0, 1e-4f);
    // The area rises by 1: the path follows it.
    area->GetTransform()->localPosition = {0, 1, 0};
    rt.Step(kStep);
    EXPECT_NEAR(agent->PathCorners().back().y, 1, 1e-4f);
    // Something else moves the agent into B: from there the way is straight.
    agent->GetTransform()->localPosition = {15, 1, 5};
    // From (15, 5) to (12, 18) the line crosses z = 10 at x = 13.8, inside the edge B and C share,
    // so no corner is needed.
    rt.Step(kStep);
    EXPECT_EQ(agent->PathCorners().size(), 2u);
    // Gone again: straight.
    DestroyImmediate(area->Owner());
    rt.Step(kStep);
    EXPECT_EQ(agent->PathCorners().size(), 2u);
}

TEST_F(NavMeshAgentTest, PolygonsAPlacementMakesUnwalkableAreLeftOutWithOneError) {
    std::vector<std::string> errors;
    EngineLog::SetEcho(false);
    int id = EngineLog::Subscribe([&](const LogMessage& m) {
        if (m.kind == LogKind::Error) errors.push_back(m.text);
    });
    NavArea* area = AddL();
    // Scaling x to 0 brings (0, 0, 0) and (10, 0, 0) together, the points 0 and 1 of the message
    // below.
    area->GetTransform()->localScale = {0, 1, 1};  // flat seen from above
    NavWorld& world = rt.Service<NavWorld>();
    EXPECT_TRUE(world.Mesh().Empty());
    // A second look at the unchanged mesh must not report the error again.
    EXPECT_TRUE(world.Mesh().Empty());
    EngineLog::Unsubscribe(id);
    EngineLog::SetEcho(true);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0],
              "NavArea on 'Ground': 3 polygon(s) left out, first polygon 0: points 0 and 1 are at the same "
              "place seen from above");
    area->GetTransform()->localScale = {2, 1, 1};
    // The polygons were left out of the mesh only, not removed from the area: with a usable scale
    // all three come back.
    rt.Step(kStep);
    EXPECT_EQ(world.Mesh().PolygonCount(), 3u);
}

TEST_F(NavMeshAgentTest, AuthoredInAFileAndRepeatedExactly) {
    // The types have to be registered before LoadObject, which finds components by the names in
    // the JSON.
    RegisterNavTypes();
    const char* level = R"({"name": "Level", "children": [
        {"name": "Ground", "components": [{"type": "NavArea", "polygons": [
            [[0,0,0],[10,0,0],[10,0,10],[0,0,10]], [[10,0,0],[20,0,0],[20,0,10],[10,0,10]],
            [[10,0,10],[20,0,10],[20,0,20],[10,0,20]]]}]},
        {"name": "Npc", "transform": {"localPosition": [5, 0, 5]},
         "components": [{"type": "NavMeshAgent", "speed": 5, "acceleration": 20, "angularSpeed": 360}]}]})";
    auto run = [&](std::vector<Vector3>& track) {
        Runtime r;
        SceneObject* root = r.ActiveScene().AddRoot(SceneFile::LoadObject(level, "level.json"));
        auto* agent = root->Find("Npc")->GetComponent<NavMeshAgent>();
        EXPECT_EQ(agent->speed, 5);
        r.Step(kStep);
        agent->SetDestination({12, 0, 18});
        // 300 frames are 6 s; at speed 5 and acceleration 20 the walk takes about 3.3 s, so the
        // tail of the track shows the agent at rest.
        for (int f = 0; f < 300; ++f) {
            r.Step(kStep);
            track.push_back(agent->GetTransform()->Position());
            track.push_back(agent->GetTransform()->Rotation() * Vector3::Forward());
        }
    };
    std::vector<Vector3> first, second;
    run(first);
    run(second);
    EXPECT_EQ(first, second);
    // Positions and facings alternate, so the last position is the entry before the final one.
    EXPECT_EQ(first[first.size() - 2], (Vector3{12, 0, 18}));
}

}  // namespace
