/*
 * Shifts the object by the stick's values each fixed step, and leaves it alone without a joystick.
 */
#include "framework/scene/joystick/JoystickReceiver.h"

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

namespace M_Component {

void JoystickReceiver::OnFixedUpdate() {
    JoystickLauncher* stick = joystickLauncher.Get();
    tw::Transform* t = GetTransform();
    if (!stick || !t) return;
    float step = GetRuntime()->Time().fixedDeltaTime;
    // Stick 0.5 at moveSpeed 4 and a 0.02 s step moves 0.04 units.
    t->SetPosition(t->Position() + tw::Vector3{stick->Horizontal(), 0, stick->Vertical()} * (moveSpeed * step));
}

}  // namespace M_Component
