#pragma once
// CameraFollow: keeps the camera at the offset from its target that it had on its first frame,
// rising towards straight above the target when something stands in between. Each frame it tries
// the wanted place, three blends towards the place above and the place above itself, and glides
// (position and rotation, at `_speed` per second) to the first from which a ray reaches the target.
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/core/TypeName.h"
#include "engine/maths/Math.h"

namespace M_Component {

class CameraFollow : public tw::Behaviour {
public:
    TW_TYPE_NAME("M_Component.CameraFollow")

    tw::Ref<tw::Transform> target;
    bool follow = true, locking = true, lookAt = true;  // carried in the scene data; not read
    float _speed = 1.5f;
    tw::Vector3 _deltaPos;
    float _distance = 0;
    tw::Vector3 _newPos;

    static void Reflect(tw::TypeBuilder<CameraFollow>& t) {
        t.Field("target", &CameraFollow::target)
            .Field("follow", &CameraFollow::follow)
            .Field("locking", &CameraFollow::locking)
            .Field("lookAt", &CameraFollow::lookAt)
            .Field("_speed", &CameraFollow::_speed);
    }

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    // Whether a ray from the candidate towards the target, _distance long, meets nothing but it.
    bool __Sees(tw::Vector3 candidate, const tw::Transform& target) const;
};

}  // namespace M_Component
