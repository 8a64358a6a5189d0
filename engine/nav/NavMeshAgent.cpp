/*
 * Walks an object along a path of corners, one step per late update. SetDestination stores the
 * target and searches at once; OnLateUpdate searches again when the mesh revision or the object's
 * position has changed, then picks a speed, advances along the corners and turns. _corners and
 * _next hold the part still to walk, and _placed and _revision record the state the path was found
 * in, so they are what tells a stale path from a current one.
 */
#include "engine/nav/NavMeshAgent.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavWorld.h"

namespace tw {

namespace {
float Distance(Vector3 a, Vector3 b) {
    return (a - b).Length();
}
// How far the agent may be from where it left its object before it counts as moved by others.
constexpr float kMovedTolerance = 1e-4f;
}  // namespace

bool NavMeshAgent::SetDestination(Vector3 target) {
    Runtime* rt = GetRuntime();
    Transform* t = GetTransform();
    if (!rt || !t) return false;
    // A repeated target costs no search while the mesh is unchanged. After ResetPath the same
    // target does search again, because HasPath is false even though _destination keeps its value.
    if (HasPath() && target == _destination && _revision == rt->Service<NavWorld>().Revision()) return true;
    _destination = target;
    FindPath(t->Position());
    return true;
}

void NavMeshAgent::ResetPath() {
    _status = NavPathStatus::Invalid;
    _corners.clear();
    _next = 0;
    _currentSpeed = 0;
    _velocity = {};
}

void NavMeshAgent::FindPath(Vector3 from) {
    NavWorld& world = GetRuntime()->Service<NavWorld>();
    const NavMesh& mesh = world.Mesh();
    _revision = world.Revision();
    NavPath path;
    if (mesh.Empty()) {
        // No walkable area anywhere: a straight line.
        path.corners = {from, _destination};
    } else {
        // The result can go unchecked: a search fails only on an empty mesh, handled above, so
        // front() below has a corner to read.
        mesh.FindPath(from, _destination, path);
        // From off the areas, the walk first goes straight to the nearest walkable point.
        if (Distance(path.corners.front(), from) > kMovedTolerance)
            path.corners.insert(path.corners.begin(), from);
    }
    _corners = std::move(path.corners);
    _status = path.partial ? NavPathStatus::Partial : NavPathStatus::Complete;
    // Corner 0 is where the agent stands, so walking starts at corner 1.
    _next = 1;
    _placed = from;
}

float NavMeshAgent::RemainingDistance() const {
    if (!HasPath() || _next >= _corners.size()) return 0;
    const Transform* t = GetTransform();
    float d = Distance(t ? t->Position() : _placed, _corners[_next]);
    for (size_t i = _next + 1; i < _corners.size(); ++i) d += Distance(_corners[i - 1], _corners[i]);
    return d;
}

std::vector<Vector3> NavMeshAgent::PathCorners() const {
    std::vector<Vector3> out;
    if (!HasPath()) return out;
    const Transform* t = GetTransform();
    out.push_back(t ? t->Position() : _placed);
    for (size_t i = _next; i < _corners.size(); ++i) out.push_back(_corners[i]);
    return out;
}

void NavMeshAgent::OnLateUpdate() {
    _velocity = {};
    if (!HasPath()) {
        _currentSpeed = 0;
        return;
    }
    Runtime* rt = GetRuntime();
    Transform* t = GetTransform();
    Vector3 pos = t->Position();
    if (rt->Service<NavWorld>().Revision() != _revision || Distance(pos, _placed) > kMovedTolerance)
        FindPath(pos);
    _placed = pos;
    float dt = rt->Time().deltaTime;
    // Stopping drops the speed to 0, so a released agent accelerates from rest; a frame with no
    // elapsed time keeps the speed.
    if (isStopped || dt <= 0) {
        if (isStopped) _currentSpeed = 0;
        return;
    }
    float toStop = RemainingDistance() - std::max(stoppingDistance, 0.0f);
    if (toStop <= 0) {
        _currentSpeed = 0;
        return;
    }
    float top = std::max(speed, 0.0f);
    if (acceleration > 0) {
        // The highest speed that can still brake to 0 within toStop: with acceleration 8 and 0.25
        // units left, sqrt(2 * 8 * 0.25) = 2 units per second.
        float wanted = autoBraking ? std::min(top, std::sqrt(2 * acceleration * toStop)) : top;
        float change = acceleration * dt;
        _currentSpeed = wanted > _currentSpeed ? std::min(wanted, _currentSpeed + change)
                                               : std::max(wanted, _currentSpeed - change);
    } else {
        _currentSpeed = top;
    }
    // Along the corners, never past the point of rest.
    float step = std::min(_currentSpeed * dt, toStop);
    Vector3 start = pos;
    // One step may pass several corners. A corner at zero distance takes the first branch, so the
    // division by len only happens when len is above 0.
    while (step > 0 && _next < _corners.size()) {
        Vector3 seg = _corners[_next] - pos;
        float len = seg.Length();
        if (len <= step) {
            pos = _corners[_next++];
            step -= len;
        } else {
            pos = pos + seg * (step / len);
            step = 0;
        }
    }
    t->SetPosition(pos);
    // Read back rather than copied from pos, so the next update compares like with like and
    // doesn't take its own move for someone else's.
    _placed = t->Position();
    _velocity = (pos - start) / dt;
    if (updateRotation) Turn(pos - start, dt);
}

void NavMeshAgent::Turn(Vector3 direction, float dt) {
    Vector3 flat{direction.x, 0, direction.z};
    if (flat.Length() < 1e-6f) return;
    Transform* t = GetTransform();
    Quaternion want = Quaternion::LookRotation(flat.Normalized());
    Quaternion now = t->Rotation();
    // A quaternion and its negative are the same rotation, hence fabs; the cap keeps rounding from
    // pushing acos out of its domain.
    float dot = std::min(1.0f, std::fabs(Quaternion::Dot(now, want)));
    float angle = 2 * std::acos(dot) * 57.29578f;
    if (angularSpeed <= 0 || angle <= angularSpeed * dt)
        t->SetRotation(want);
    else
        t->SetRotation(Quaternion::Slerp(now, want, angularSpeed * dt / angle));
}

}  // namespace tw
