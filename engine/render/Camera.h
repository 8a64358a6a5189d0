#pragma once
// Camera: what a view of the scene is, as data and maths: a perspective (vertical field of view)
// or orthographic (half height) projection looking along the object's forward (+z) with its up
// (+y), near and far planes, clear flags and colour, the layers it shows, its order among cameras,
// the part of the screen it covers (0..1 viewport rectangle) and an optional render texture it
// draws into instead. Screen points are pixels from the bottom-left corner of the screen (or of
// the target texture); their z is the distance in front of the camera along its forward.
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/maths/Ray.h"
#include "engine/render/RenderTexture.h"

namespace tw {

enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

class Camera : public Behaviour {
public:
    static constexpr const char* kTypeName = "Camera";
    std::string TypeName() const override { return kTypeName; }

    float fieldOfView = 60;  // degrees, vertical
    bool orthographic = false;
    float orthographicSize = 5;  // half the view's height in world units
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 0};
    int32_t cullingMask = -1;  // bit i: shows objects on layer i
    float depth = 0;           // cameras draw in increasing depth
    Rect rect{0, 0, 1, 1};     // viewport: the covered part of the target, 0..1
    Ref<RenderTexture> targetTexture;

    // The size of what it draws into: the target texture, else the screen.
    Vector2 TargetSize() const;
    // The covered part of the target in pixels.
    Rect PixelRect() const;
    // Width over height of the pixel rectangle (1 when it is empty).
    float Aspect() const;
    // Whether the camera shows an object of that layer.
    bool ShowsLayer(int layer) const;

    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    // The ray from the near plane through the point, along the view.
    Ray ViewportPointToRay(Vector3 viewport) const;
    Ray ScreenPointToRay(Vector3 screen) const;

    static void Reflect(TypeBuilder<Camera>& t);
};

}  // namespace tw
