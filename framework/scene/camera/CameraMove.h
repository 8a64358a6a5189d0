#pragma once
// CameraMove: pans its camera in its own plane while the middle mouse button is held ("Mouse X",
// "Mouse Y") and zooms it with the scroll wheel by changing the field of view, kept within 11..69
// degrees. A field of view outside 0..70 set by anything else is left alone.
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/core/TypeName.h"
#include "engine/render/Camera.h"

namespace M_Component {

class CameraMove : public tw::Behaviour {
public:
    TW_TYPE_NAME("M_Component.CameraMove")

    float hSpeed = 1;  // pan per unit of "Mouse X"
    float vSpeed = 1;  // pan per unit of "Mouse Y"
    tw::Ref<tw::Camera> _camera;

    static void Reflect(tw::TypeBuilder<CameraMove>& t) {
        t.Field("hSpeed", &CameraMove::hSpeed).Field("vSpeed", &CameraMove::vSpeed);
    }

protected:
    void OnStart() override;
    void OnUpdate() override;
};

}  // namespace M_Component
