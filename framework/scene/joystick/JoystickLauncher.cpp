/*
 * Places and shows the joystick's base according to its mode and leaves the stick values to the
 * base class. In each override the base is shown, hidden or moved around the call to the parent
 * version, and a missing background just skips that part.
 */
#include "framework/scene/joystick/JoystickLauncher.h"

#include "engine/core/SceneObject.h"

namespace M_Component {

void JoystickLauncher::Setup() {
    tw::Joystick::Setup();
    // Taken from the layout before SetMode runs, because SetMode writes fixedPosition back in
    // Fixed mode.
    if (tw::RectTransform* base = background.Get()) fixedPosition = base->AnchoredPosition();
    SetMode(joystickType);
}

void JoystickLauncher::SetMode(JoystickType mJoystickType) {
    // Stored before the check, so the mode holds even without a background.
    joystickType = mJoystickType;
    tw::RectTransform* base = background.Get();
    if (!base) return;
    if (joystickType == JoystickType::Fixed) {
        base->SetAnchoredPosition(fixedPosition);
        base->Owner()->SetActive(true);
    } else {
        base->Owner()->SetActive(false);
    }
}

void JoystickLauncher::OnPointerDown(tw::PointerEventData& e) {
    tw::RectTransform* base = background.Get();
    if (joystickType != JoystickType::Fixed && base) {
        base->SetAnchoredPosition(ScreenPointToAnchoredPosition(e.position));
        base->Owner()->SetActive(true);
    }
    // Treats the press as a drag at once, after the base has moved under the finger.
    tw::Joystick::OnDrag(e);
}

void JoystickLauncher::OnPointerUp(tw::PointerEventData& e) {
    if (joystickType != JoystickType::Fixed)
        if (tw::RectTransform* base = background.Get()) base->Owner()->SetActive(false);
    tw::Joystick::OnPointerUp(e);
}

void JoystickLauncher::HandleInput(float magnitude, tw::Vector2 normalised, tw::Vector2 radius, tw::Camera* camera) {
    if (joystickType == JoystickType::Dynamic && magnitude > moveThreshold)
        if (tw::RectTransform* base = background.Get()) {
            // Only the excess moves the base: magnitude 1.5 with threshold 1 and radius 50 shifts
            // it by 25 along the finger's direction.
            float beyond = magnitude - moveThreshold;
            base->SetAnchoredPosition(base->AnchoredPosition() +
                                      tw::Vector2{normalised.x * beyond * radius.x, normalised.y * beyond * radius.y});
        }
    tw::Joystick::HandleInput(magnitude, normalised, radius, camera);
}

}  // namespace M_Component
