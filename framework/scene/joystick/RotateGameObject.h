#pragma once
// RotateGameObject: spins its object at a constant rate, every physics step. With `local` set it
// turns by rot_speed_x degrees per second about its own up direction; otherwise by the Euler
// angles (rot_speed_x, rot_speed_y, rot_speed_z) per second in world space.
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/core/TypeName.h"

namespace M_Component {

class RotateGameObject : public tw::Behaviour {
public:
    TW_TYPE_NAME("M_Component.RotateGameObject")

    float rot_speed_x = 0, rot_speed_y = 0, rot_speed_z = 0;
    bool local = false;

    static void Reflect(tw::TypeBuilder<RotateGameObject>& t) {
        t.Field("rot_speed_x", &RotateGameObject::rot_speed_x)
            .Field("rot_speed_y", &RotateGameObject::rot_speed_y)
            .Field("rot_speed_z", &RotateGameObject::rot_speed_z)
            .Field("local", &RotateGameObject::local);
    }

protected:
    void OnFixedUpdate() override;
};

}  // namespace M_Component
