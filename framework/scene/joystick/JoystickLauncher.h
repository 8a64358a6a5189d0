#pragma once
// JoystickLauncher: the game's on-screen joystick, in three placement modes. Fixed stays where it
// was placed and is always shown; Floating appears under the finger when it goes down and hides
// when it is lifted; Dynamic also drags its base along once the finger goes beyond
// `moveThreshold` base radii.
#include <cmath>
#include <cstdint>

#include "engine/core/TypeName.h"
#include "engine/ui/Joystick.h"

namespace M_Component {

enum class JoystickType : int32_t { Fixed = 0, Floating = 1, Dynamic = 2 };

class JoystickLauncher : public tw::Joystick {
public:
    TW_TYPE_NAME("M_Component.JoystickLauncher")

    float moveThreshold = 1;
    JoystickType joystickType = JoystickType::Fixed;
    tw::Vector2 fixedPosition;

    float MoveThreshold() const { return moveThreshold; }
    // Stores the absolute value.
    void SetMoveThreshold(float value) { moveThreshold = std::fabs(value); }
    void SetMode(JoystickType mJoystickType);

    void OnPointerDown(tw::PointerEventData& e) override;
    void OnPointerUp(tw::PointerEventData& e) override;

    static void Reflect(tw::TypeBuilder<JoystickLauncher>& t) {
        t.Field("moveThreshold", &JoystickLauncher::moveThreshold)
            .Field("joystickType", &JoystickLauncher::joystickType)
            .Field("fixedPosition", &JoystickLauncher::fixedPosition);
    }

protected:
    void Setup() override;
    void HandleInput(float magnitude, tw::Vector2 normalised, tw::Vector2 radius, tw::Camera* camera) override;
};

}  // namespace M_Component
