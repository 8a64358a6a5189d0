/*
 * Records the camera's offset from the target at the start, then each frame tests five places in
 * order and moves towards the first with a clear view.
 */
#include "framework/scene/camera/CameraFollow.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"

namespace M_Component {

void CameraFollow::OnStart() {
    tw::Transform* t = target.Get();
    if (!t) return;
    _deltaPos = GetTransform()->Position() - t->Position();
    // Half a unit short of the offset: length 5 gives rays of 4.5, ending before the target's
    // centre.
    _distance = _deltaPos.Length() - 0.5f;
}

bool CameraFollow::__Sees(tw::Vector3 candidate, const tw::Transform& t) const {
    tw::RaycastHit hit;
    tw::Vector3 towards = t.Position() - candidate;
    if (towards == tw::Vector3{}) return true;
    if (!tw::Physics::Raycast(candidate, towards, hit, {.maxDistance = std::max(0.0f, _distance)})) return true;
    // Compares the transform itself, so a hit on a child object of the target counts as blocked.
    return hit.object && hit.object->GetTransform() == &t;
}

void CameraFollow::OnUpdate() {
    tw::Transform* t = target.Get();
    if (!t) return;
    tw::Vector3 at = t->Position();
    tw::Vector3 wanted = at + _deltaPos, above = at + tw::Vector3::Up() * _distance;
    // With offset (0, 3, -4) the place above is (0, 4.5, 0), and the halfway blend is (0, 3.75,
    // -2).
    const tw::Vector3 candidates[] = {wanted, tw::Vector3::Lerp(wanted, above, 0.25f),
                                      tw::Vector3::Lerp(wanted, above, 0.5f),
                                      tw::Vector3::Lerp(wanted, above, 0.75f), above};
    for (tw::Vector3 c : candidates) {
        if (!__Sees(c, *t)) continue;
        _newPos = c;
        // Speed 1.5 at 0.02 s covers 3% of the remaining way; the cap prevents overshoot on long
        // frames.
        float blend = std::min(1.0f, _speed * GetRuntime()->Time().deltaTime);
        tw::Transform* self = GetTransform();
        self->SetPosition(tw::Vector3::Lerp(self->Position(), _newPos, blend));
        tw::Vector3 look = at - self->Position();
        if (!(look == tw::Vector3{}))
            self->SetRotation(tw::Quaternion::Slerp(self->Rotation(), tw::Quaternion::LookRotation(look), blend));
        return;
    }
}

}  // namespace M_Component
