/*
 * Takes the camera component once, then handles pan before zoom each frame. Panning moves the
 * transform, so it works without a camera.
 */
#include "framework/scene/camera/CameraMove.h"

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

namespace M_Component {

void CameraMove::OnStart() {
    _camera = GetComponent<tw::Camera>();
}

void CameraMove::OnUpdate() {
    tw::Runtime* rt = GetRuntime();
    const tw::Input& input = rt->GetInput();
    tw::Transform* self = GetTransform();
    if (input.GetMouseButton(tw::MouseButton::Middle)) {
        // Negated, so the view moves against the mouse, as if dragging the scene.
        tw::Vector3 local{-input.GetAxis("Mouse X") * hSpeed, -input.GetAxis("Mouse Y") * vSpeed, 0};
        self->SetPosition(self->Position() + self->Rotation() * local);
    }
    tw::Camera* camera = _camera.Get();
    float scroll = input.GetAxis("Mouse ScrollWheel");
    if (!camera || scroll == 0) return;
    float& fov = camera->fieldOfView;
    if (fov < 0 || fov > 70) return;
    // Scroll 0.1 at 0.02 s gives -10, narrowing 60 degrees to 50.
    fov += scroll * rt->Time().deltaTime * -5000;
    if (fov > 69) fov = 69;
    if (fov < 11) fov = 11;
}

}  // namespace M_Component
