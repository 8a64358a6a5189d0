/*
 * Converts points between world, viewport and screen space and builds rays from a camera's
 * settings. Screen conversions pass through viewport space, where 0..1 spans the covered
 * rectangle, and z is carried along as the distance ahead. The viewport maths takes its axes from
 * ViewOf and its width from Aspect, which rests on PixelRect and so on TargetSize. Nothing is
 * cached here, so each call works from the current transform, fields and target size.
 */
#include "engine/render/Camera.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/platform/Application.h"

namespace tw {

namespace {
constexpr float kDeg2Rad = 3.14159265358979f / 180.0f;

struct View {
    Vector3 pos, right, up, forward;
};
View ViewOf(const Camera& c) {
    const Transform* t = c.GetTransform();
    Quaternion q = t ? t->Rotation() : Quaternion{};
    return {t ? t->Position() : Vector3{}, q * Vector3::Right(), q * Vector3::Up(), q * Vector3::Forward()};
}
}  // namespace

void Camera::Reflect(TypeBuilder<Camera>& t) {
    t.Field("fieldOfView", &Camera::fieldOfView)
        .Field("orthographic", &Camera::orthographic)
        .Field("orthographicSize", &Camera::orthographicSize)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("clearFlags", &Camera::clearFlags)
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("cullingMask", &Camera::cullingMask)
        .Field("depth", &Camera::depth)
        .Field("rect", &Camera::rect)
        .Field("targetTexture", &Camera::targetTexture);
}

Vector2 Camera::TargetSize() const {
    if (RenderTexture* t = targetTexture.Get())
        return {static_cast<float>(t->Width()), static_cast<float>(t->Height())};
    return {static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
}

// With rect {0.5, 0, 1, 1} on an 800x600 target, the right edge is cut from 1.5 to 1, giving x 400
// and width 400.
Rect Camera::PixelRect() const {
    Vector2 s = TargetSize();
    // The viewport is clipped to the target, as the drawing clips it.
    float x0 = std::fmax(0.f, rect.x), y0 = std::fmax(0.f, rect.y);
    float x1 = std::fmin(1.f, rect.x + rect.width), y1 = std::fmin(1.f, rect.y + rect.height);
    // A rect wholly outside the target would otherwise get a negative extent; Aspect and
    // ScreenToViewportPoint expect an empty one to be zero.
    if (x1 < x0) x1 = x0;
    if (y1 < y0) y1 = y0;
    return {x0 * s.x, y0 * s.y, (x1 - x0) * s.x, (y1 - y0) * s.y};
}

float Camera::Aspect() const {
    Rect p = PixelRect();
    return p.width > 0 && p.height > 0 ? p.width / p.height : 1.0f;
}

bool Camera::ShowsLayer(int layer) const {
    // Shifting a 32-bit value by a negative count, or by 32 or more, is undefined, so such layers
    // are refused first.
    if (layer < 0 || layer > 31) return false;
    return (static_cast<uint32_t>(cullingMask) >> layer) & 1u;
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    View v = ViewOf(*this);
    Vector3 d = world - v.pos;
    float x = Vector3::Dot(d, v.right), y = Vector3::Dot(d, v.up), z = Vector3::Dot(d, v.forward);
    float halfH = orthographic ? orthographicSize : std::tan(fieldOfView * 0.5f * kDeg2Rad);
    float halfW = halfH * Aspect();
    // Perspective divides by distance. At z 0 the scale is 0 and the point lands at the centre,
    // (0.5, 0.5); a negative z mirrors x and y, so callers must check z to tell points behind the
    // camera.
    float scale = orthographic ? 1.0f : (z != 0 ? 1.0f / z : 0.0f);
    float nx = halfW != 0 ? x * scale / halfW : 0, ny = halfH != 0 ? y * scale / halfH : 0;
    return {(nx + 1) * 0.5f, (ny + 1) * 0.5f, z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    View v = ViewOf(*this);
    float nx = viewport.x * 2 - 1, ny = viewport.y * 2 - 1;
    float halfH = orthographic ? orthographicSize : std::tan(fieldOfView * 0.5f * kDeg2Rad);
    float halfW = halfH * Aspect();
    // A perspective view widens with distance: at 60 degrees its half height is about 0.577 per
    // unit, so 5.77 at z 10.
    float along = orthographic ? 1.0f : viewport.z;
    return v.pos + v.forward * viewport.z + v.right * (nx * halfW * along) + v.up * (ny * halfH * along);
}

Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const {
    Rect p = PixelRect();
    return {p.width > 0 ? (screen.x - p.x) / p.width : 0, p.height > 0 ? (screen.y - p.y) / p.height : 0, screen.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 viewport) const {
    Rect p = PixelRect();
    return {p.x + viewport.x * p.width, p.y + viewport.y * p.height, viewport.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(Vector3 viewport) const {
    View v = ViewOf(*this);
    // Both kinds start on the near plane; orthographic rays run parallel, perspective ones spread
    // from the camera's position.
    Vector3 onNear = ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane});
    if (orthographic) return Ray(onNear, v.forward);
    return Ray(onNear, onNear - v.pos);
}

Ray Camera::ScreenPointToRay(Vector3 screen) const {
    return ViewportPointToRay(ScreenToViewportPoint(screen));
}

}  // namespace tw
