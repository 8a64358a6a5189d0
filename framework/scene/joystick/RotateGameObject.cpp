#include "framework/scene/joystick/RotateGameObject.h"

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

namespace M_Component {

void RotateGameObject::OnFixedUpdate() {
    tw::Transform* t = GetTransform();
    float step = GetRuntime()->Time().fixedDeltaTime;
    tw::Quaternion r = t->Rotation();
    if (local) {
        // The current up direction, taken as an axis of the object's own frame.
        tw::Vector3 up = r * tw::Vector3::Up();
        t->SetRotation(r * tw::Quaternion::AngleAxis(rot_speed_x * step, up));
    } else {
        t->SetRotation(tw::Quaternion::Euler(rot_speed_x * step, rot_speed_y * step, rot_speed_z * step) * r);
    }
}

}  // namespace M_Component
