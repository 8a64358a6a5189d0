/*
 * Sends the agent to one way point after another, choosing the next as soon as the character is
 * near the current one. _targetPos and _passingPointIdx carry the goal between frames. A wait
 * stops the agent through the lock, and a delayed call to ReleaseLock lets it go on.
 */
#include "framework/scene/nav/NpcNavigation.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "framework/core/Log.h"

namespace M_Component {

void NpcNavigation::RefreshPassingList() {
    delayTime.resize(passingPoints.size(), 0);
}

void NpcNavigation::OnStart() {
    _nav = GetComponent<tw::NavMeshAgent>();
    if (!_nav) _nav = Owner()->AddComponent<tw::NavMeshAgent>();
    ResetTargetPos();
}

int32_t NpcNavigation::GetPassingPointIdx() const {
    if (passingPoints.empty()) return -1;
    // With three points, -1 gives 0, 0 gives 1, and 2 wraps to 0.
    if (_passingPointIdx == -1 || _passingPointIdx >= static_cast<int32_t>(passingPoints.size()) - 1)
        return 0;
    return _passingPointIdx + 1;
}

void NpcNavigation::ResetTargetPos() {
    _passingPointIdx = GetPassingPointIdx();
    if (_passingPointIdx < 0) return;
    // An unset entry keeps the old target, where the character already stands, so the next frame
    // moves on to the following entry.
    if (tw::Transform* point = passingPoints[_passingPointIdx].Get()) _targetPos = point->Position();
}

void NpcNavigation::GetLock() {
    _isLock = true;
    if (_nav) _nav->isStopped = true;
}

void NpcNavigation::ReleaseLock() {
    _isLock = false;
    if (_nav) _nav->isStopped = false;
}

bool NpcNavigation::NoWayPoint() {
    for (auto& p : passingPoints)
        if (p) {
            // Cleared so that losing the points later is logged again.
            _noWayPointLogged = false;
            return false;
        }
    if (_nav) _nav->ResetPath();
    if (!_noWayPointLogged) {
        Log::Warn("NpcNavigation", Owner()->Path() + ": no way point set; standing still");
        _noWayPointLogged = true;
    }
    return true;
}

void NpcNavigation::OnUpdate() {
    if (NoWayPoint()) return;
    // Way points given after the first frame: start at the first.
    if (_passingPointIdx < 0) ResetTargetPos();
    if (!_isLock && _nav) _nav->SetDestination(_targetPos);
    tw::Vector3 d = GetTransform()->Position() - _targetPos;
    // Near means less than 1 unit off on each axis, a box and not a sphere.
    if (std::fabs(d.x) < 1 && std::fabs(d.y) < 1 && std::fabs(d.z) < 1) {
        ResetTargetPos();
        // ResetTargetPos has already advanced, so this indexes the next point; NoWayPoint ruled
        // out an empty list and thus -1.
        size_t idx = static_cast<size_t>(_passingPointIdx);
        int32_t wait = idx < delayTime.size() ? delayTime[idx] : 0;
        if (wait != 0) {
            GetLock();
            Invoke("ReleaseLock", static_cast<float>(wait));
        }
    }
}

}  // namespace M_Component
