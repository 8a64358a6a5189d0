#include "framework/scene/camera/CameraTour.h"

#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"

namespace M_Component {

namespace {
constexpr float kDeg2Rad = 3.14159265358979f / 180.0f;
}

void CameraTour::OnStart() {
    if (!tourCamera) tourCamera = GetTransform();
}

void CameraTour::OnUpdate() {
    tw::Transform* cam = tourCamera.Get();
    if (!cam) return;
    tw::Runtime* rt = GetRuntime();
    const tw::Input& input = rt->GetInput();
    float dt = rt->Time().deltaTime;

    // 1. Speed keys.
    if (input.GetKeyDown("left shift")) moveSpeed *= shiftRate;
    if (input.GetKeyUp("left shift") && shiftRate != 0) moveSpeed /= shiftRate;

    // 2. Direction: the sum of the held keys' directions, not normalised.
    tw::Quaternion rot = cam->Rotation();
    tw::Vector3 forward = rot * tw::Vector3::Forward(), right = rot * tw::Vector3::Right();
    auto held = [&](const char* key, tw::Vector3 dir) { return input.GetKey(key) ? dir : tw::Vector3{}; };
    speedForward = held("w", forward);
    speedBack = held("s", -forward);
    speedLeft = held("a", -right);
    speedRight = held("d", right);
    speedUp = held("q", tw::Vector3::Up());
    speedDown = held("e", -tw::Vector3::Up());
    direction = speedForward + speedBack + speedLeft + speedRight + speedUp + speedDown;

    // 3. Looking: about the world up through the camera, then about its own (turned) right.
    if (input.GetMouseButton(tw::MouseButton::Right)) {
        tw::Quaternion yaw = tw::Quaternion::AngleAxis(input.GetAxis("Mouse X") * rotateSpeed * dt, tw::Vector3::Up());
        rot = yaw * rot;
        tw::Quaternion pitch =
            tw::Quaternion::AngleAxis(-input.GetAxis("Mouse Y") * rotateSpeed * dt, rot * tw::Vector3::Right());
        rot = pitch * rot;
        cam->SetRotation(rot);
        direction = pitch * (yaw * direction);
    }

    // 4. Sliding: take away the part of the move into each surface in reach.
    tw::Vector3 at = cam->Position();
    tw::RaycastHit hit;
    int slides = 0;
    while (!(direction == tw::Vector3{}) &&
           tw::Physics::Raycast(at, direction, hit, {.maxDistance = minDistance})) {
        if (++slides > kMaxSlides) {
            direction = {};
            break;
        }
        float angle = tw::Vector3::Angle(direction, hit.normal) * kDeg2Rad;
        direction += hit.normal * (direction.Length() * std::cos(3.14159265358979f - angle));
        // What is left of a move straight into the surface is rounding: nothing.
        if (direction.Length() < 1e-5f) direction = {};
    }

    // 5. Move in world space.
    cam->SetPosition(at + direction * (moveSpeed * dt));
}

}  // namespace M_Component
