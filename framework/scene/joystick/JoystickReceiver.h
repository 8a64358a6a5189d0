#pragma once
// JoystickReceiver: moves its object on the ground plane from a joystick's values, every physics
// step: (horizontal, 0, vertical) times moveSpeed units per second, in world space.
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/core/TypeName.h"
#include "framework/scene/joystick/JoystickLauncher.h"

namespace M_Component {

class JoystickReceiver : public tw::Behaviour {
public:
    TW_TYPE_NAME("M_Component.JoystickReceiver")

    float moveSpeed = 1;
    tw::Ref<JoystickLauncher> joystickLauncher;

    static void Reflect(tw::TypeBuilder<JoystickReceiver>& t) {
        t.Field("moveSpeed", &JoystickReceiver::moveSpeed).Field("joystickLauncher", &JoystickReceiver::joystickLauncher);
    }

protected:
    void OnFixedUpdate() override;
};

}  // namespace M_Component
