#pragma once
// Joystick: the on-screen joystick control. A press on its rectangle and every drag after it put
// the handle where the pointer is, within the base's radius; the horizontal and vertical values
// (-1..1) are the handle's offset over that radius, 0 within the dead zone and on release.
// Placement modes and the like are built on it by deriving: the steps below are virtual, in this
// order of slots: first-frame set-up, pointer down, input handling, pointer up (drag last).
#include "engine/core/Reflection.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/RectTransform.h"

namespace tw {

class Camera;

class Joystick : public Behaviour, public PointerDownHandler, public DragHandler, public PointerUpHandler {
public:
    static constexpr const char* kTypeName = "Joystick";
    std::string TypeName() const override { return kTypeName; }

    Ref<RectTransform> background;  // the base, a child of this object's rectangle
    Ref<RectTransform> handle;      // a child of the base, centred on it at rest
    float handleRange = 1;          // how far the handle goes, in base radii
    float deadZone = 0;             // magnitudes up to this read as 0

    float Horizontal() const { return _input.x; }
    float Vertical() const { return _input.y; }
    Vector2 Direction() const { return _input; }

    // The point of this object's rectangle under a screen point, as an anchored position of the
    // base (where the base would have to be to sit under the point).
    Vector2 ScreenPointToAnchoredPosition(Vector2 screen) const;

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;

    static void Reflect(TypeBuilder<Joystick>& t) {
        t.Field("background", &Joystick::background)
            .Field("handle", &Joystick::handle)
            .Field("handleRange", &Joystick::handleRange)
            .Field("deadZone", &Joystick::deadZone);
    }

protected:
    void OnStart() override { Setup(); }
    // First frame: centres the handle's anchors and pivot on the base.
    virtual void Setup();
    // Turns the pointer's offset (magnitude in base radii, its direction, the base's radius) into
    // the two values; camera is null for screen-space UI.
    virtual void HandleInput(float magnitude, Vector2 normalised, Vector2 radius, Camera* camera);

    Vector2 _input;
};

}  // namespace tw
