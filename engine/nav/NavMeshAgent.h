#pragma once
// NavMeshAgent: walks its object to a destination over the runtime's walkable areas (NavArea),
// along a path that turns only at the areas' corners; with no area anywhere it walks a straight
// line. It speeds up by `acceleration` to `speed`, brakes so that it comes to rest at
// `stoppingDistance` from the end of the path (with `autoBraking`), and turns towards where it
// goes at `angularSpeed` degrees per second about the world's up axis. An acceleration or an
// angular speed of 0 or less sets no limit. A stopped agent (`isStopped`) stands still and keeps
// its path.
//
// Agents move in the late hooks of the frame, so a destination set in any every-frame hook is
// walked to the same frame. A path is found when the destination changes, and again when the
// walkable areas change or something else moves the agent's object. The same steps give the same
// walk: the agent is deterministic under a fixed step.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"

namespace tw {

enum class NavPathStatus : int32_t {
    Complete = 0,  // the path ends at the destination (or the walkable point nearest it)
    Partial = 1,   // the destination can't be reached: the path ends as near to it as it can
    Invalid = 2,   // no path
};

class NavMeshAgent : public Behaviour {
public:
    static constexpr const char* kTypeName = "NavMeshAgent";
    std::string TypeName() const override { return kTypeName; }

    float speed = 3.5f;          // units per second
    float acceleration = 8;      // units per second per second
    float angularSpeed = 120;    // degrees per second
    float stoppingDistance = 0;  // rests this far from the end of the path
    bool autoBraking = true;
    bool updateRotation = true;
    bool isStopped = false;

    // Finds a path to the point and starts walking it; false when the agent is outside every
    // loaded scene. Setting the destination it already has changes nothing.
    bool SetDestination(Vector3 target);
    Vector3 Destination() const { return _destination; }
    // Forgets the destination and the path; the agent stands still.
    void ResetPath();

    bool HasPath() const { return _status != NavPathStatus::Invalid; }
    NavPathStatus PathStatus() const { return _status; }
    // Along the path from where the agent is to its end; 0 without a path.
    float RemainingDistance() const;
    Vector3 Velocity() const { return _velocity; }
    // The path's corners from the agent's position to the end.
    std::vector<Vector3> PathCorners() const;

    static void Reflect(TypeBuilder<NavMeshAgent>& t) {
        t.Field("speed", &NavMeshAgent::speed)
            .Field("acceleration", &NavMeshAgent::acceleration)
            .Field("angularSpeed", &NavMeshAgent::angularSpeed)
            .Field("stoppingDistance", &NavMeshAgent::stoppingDistance)
            .Field("autoBraking", &NavMeshAgent::autoBraking)
            .Field("updateRotation", &NavMeshAgent::updateRotation)
            .Field("isStopped", &NavMeshAgent::isStopped);
    }

protected:
    void OnLateUpdate() override;

private:
    void FindPath(Vector3 from);
    void Turn(Vector3 direction, float dt);

    Vector3 _destination;
    NavPathStatus _status = NavPathStatus::Invalid;
    std::vector<Vector3> _corners;  // the path; _corners[_next] is the next one to reach
    size_t _next = 0;
    uint64_t _revision = 0;  // of the walkable areas the path was found on
    Vector3 _placed;         // where the agent left its object
    float _currentSpeed = 0;
    Vector3 _velocity;
};

}  // namespace tw
