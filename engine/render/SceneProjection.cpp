/*
 * Projects the scene for one camera, without touching a drawing library. ProjectScene sets up the
 * view, gathers lights and renderers in one walk over the objects, then takes each mesh triangle
 * through camera space, lighting, near and far clipping, projection, culling and a split into
 * triangles. The result is sorted far to near, since the drawing order alone decides what covers
 * what. CamerasInOrder gives the cameras to project for, and CameraClearColors tells what to fill
 * the rectangle with first.
 */
#include "engine/render/SceneProjection.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"

namespace tw {

namespace {

constexpr float kDeg2Rad = 3.14159265358979f / 180.0f;

// The camera's position and its three axes in the world. The axes are unit vectors at right
// angles, so three dot products are enough to turn a world point into camera space, with z the
// distance along the view.
struct View {
    Vector3 pos, right, up, forward;
    Vector3 ToCamera(Vector3 w) const {
        Vector3 d = w - pos;
        return {Vector3::Dot(d, right), Vector3::Dot(d, up), Vector3::Dot(d, forward)};
    }
};

// A vertex in camera space with what it carries.
struct CamVertex {
    Vector3 p;
    Vector2 uv;
    Color color;
};

CamVertex Mix(const CamVertex& a, const CamVertex& b, float t) {
    auto lerp = [t](float x, float y) { return x + (y - x) * t; };
    return {{lerp(a.p.x, b.p.x), lerp(a.p.y, b.p.y), lerp(a.p.z, b.p.z)},
            {lerp(a.uv.x, b.uv.x), lerp(a.uv.y, b.uv.y)},
            {lerp(a.color.r, b.color.r), lerp(a.color.g, b.color.g), lerp(a.color.b, b.color.b),
             lerp(a.color.a, b.color.a)}};
}

// Keeps the part of the polygon where sign * (z - plane) >= 0.
void ClipZ(std::vector<CamVertex>& poly, float plane, float sign) {
    std::vector<CamVertex> out;
    for (size_t i = 0; i < poly.size(); ++i) {
        const CamVertex& a = poly[i];
        const CamVertex& b = poly[(i + 1) % poly.size()];
        // da and db are signed distances, positive on the kept side. With the plane at 1, sign 1
        // and an edge from z 0 to z 4, they are -1 and 3, so the cut is at t = 0.25, which is z 1.
        // The division can't be by zero, as it happens only when one end is kept and the other
        // isn't.
        float da = sign * (a.p.z - plane), db = sign * (b.p.z - plane);
        if (da >= 0) out.push_back(a);
        if ((da >= 0) != (db >= 0)) out.push_back(Mix(a, b, da / (da - db)));
    }
    poly.swap(out);
}

// Maps camera space to pixels. halfW and halfH are half the view's extent, in world units when
// orthographic and at distance 1 otherwise. With halfH 1, a perspective point at y 1, z 2 gives
// 0.5, which lands at three quarters of the height. Perspective needs z above 0, which the near
// clip sees to.
struct Projector {
    Rect pixels;
    bool orthographic;
    float halfW, halfH;
    Vector2 operator()(Vector3 c) const {
        float nx = c.x / halfW, ny = c.y / halfH;
        if (!orthographic) nx /= c.z, ny /= c.z;
        return {pixels.x + (nx + 1) * 0.5f * pixels.width, pixels.y + (ny + 1) * 0.5f * pixels.height};
    }
};

struct DirectionalLight {
    Vector3 towards;  // from the surface to the light
    Color color;
};

Color Lit(Vector3 normal, const Color& base, const Color& ambient, const std::vector<DirectionalLight>& lights) {
    Color light = ambient;
    for (const auto& l : lights) {
        // A surface turned away from a light gets nothing from it, rather than a negative share
        // that would darken the others.
        float k = std::max(0.0f, Vector3::Dot(normal, l.towards));
        light.r += l.color.r * k, light.g += l.color.g * k, light.b += l.color.b * k;
    }
    // Clamping waits until light and base colour are multiplied, so strong light can still
    // brighten a dark material. Alpha isn't lit.
    auto c = [](float v) { return std::clamp(v, 0.0f, 1.0f); };
    return {c(base.r * light.r), c(base.g * light.g), c(base.b * light.b), c(base.a)};
}

const RenderSettings* SettingsOf(const Runtime& runtime) {
    return runtime.FindService<RenderSettings>();
}

}  // namespace

std::vector<Camera*> CamerasInOrder(const Runtime& runtime) {
    std::vector<Camera*> cameras;
    runtime.ForEachObject([&](SceneObject& o) {
        if (!o.ActiveInHierarchy()) return;
        for (auto* c : o.GetComponents<Camera>())
            if (c->IsEnabled()) cameras.push_back(c);
    });
    // A stable sort keeps cameras of equal depth in the order the runtime walks its objects, so
    // they don't swap between frames.
    std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return cameras;
}

std::vector<SceneTriangle> ProjectScene(const Runtime& runtime, const Camera& camera) {
    std::vector<SceneTriangle> out;
    const Transform* ct = camera.GetTransform();
    Quaternion q = ct ? ct->Rotation() : Quaternion{};
    View view{ct ? ct->Position() : Vector3{}, q * Vector3::Right(), q * Vector3::Up(), q * Vector3::Forward()};
    Rect pixels = camera.PixelRect();
    if (pixels.width <= 0 || pixels.height <= 0) return out;
    // A perspective field of view of 90 degrees gives tan 45, so 1: the view reaches as far up as
    // it looks ahead.
    float halfH = camera.orthographic ? camera.orthographicSize : std::tan(camera.fieldOfView * 0.5f * kDeg2Rad);
    Projector project{pixels, camera.orthographic, halfH * camera.Aspect(), halfH};
    // Written as a negated comparison so that NaN is turned away too, along with extents too small
    // to divide by.
    if (!(std::fabs(project.halfW) > 1e-6f) || !(std::fabs(project.halfH) > 1e-6f)) return out;
    // Perspective divides by z, so its near plane is held at 0.001 or more. An orthographic view
    // has no such division and may start behind the camera.
    float nearZ = camera.orthographic ? std::max(camera.nearClipPlane, -1e6f) : std::max(camera.nearClipPlane, 1e-3f);
    float farZ = std::max(nearZ, camera.farClipPlane);

    std::vector<DirectionalLight> lights;
    std::vector<const MeshRenderer*> renderers;
    runtime.ForEachObject([&](SceneObject& o) {
        if (!o.ActiveInHierarchy()) return;
        for (auto* l : o.GetComponents<Light>())
            if (l->IsEnabled() && l->type == LightType::Directional) {
                float k = std::max(0.0f, l->intensity);
                Vector3 forward = o.GetTransform()->Rotation() * Vector3::Forward();
                // A light shines along its forward axis, while Lit wants the direction back
                // towards it, hence the minus.
                lights.push_back({-forward.Normalized(), {l->color.r * k, l->color.g * k, l->color.b * k, 1}});
            }
        // Comes after the lights on purpose: the camera's layers choose which meshes are drawn,
        // not which lights shine on them.
        if (!camera.ShowsLayer(o.Layer())) return;
        for (auto* r : o.GetComponents<MeshRenderer>())
            if (r->IsEnabled() && BuiltInMesh(r->mesh)) renderers.push_back(r);
    });
    const RenderSettings* settings = SettingsOf(runtime);
    Color ambient = settings ? settings->ambientLight : Color{0.2f, 0.2f, 0.2f, 1};

    std::vector<CamVertex> poly;
    for (const MeshRenderer* r : renderers) {
        const Mesh& mesh = *BuiltInMesh(r->mesh);
        // Stops at the first mesh that would pass the limit, so later ones are left out too, even
        // small ones.
        if (out.size() + mesh.triangles.size() / 3 > kMaxSceneTriangles) break;
        const Transform* t = r->GetTransform();
        Quaternion rot = t->Rotation();
        Vector3 scale = t->LossyScale();
        // Normals are divided by the scale to stay at right angles to a stretched surface: a scale
        // of (2, 1, 1) turns (1, 1, 0) into (0.5, 1, 0) before normalizing. A flattened axis
        // counts as 0 instead of dividing by zero.
        auto inv = [](float s) { return std::fabs(s) > 1e-6f ? 1 / s : 0.0f; };
        Color base = r->material ? r->material->color : Color{1, 1, 1, 1};
        Texture* texture = r->texture.Get();
        for (size_t i = 0; i + 2 < mesh.triangles.size(); i += 3) {
            poly.clear();
            float depth = 0;
            for (int k = 0; k < 3; ++k) {
                uint32_t idx = mesh.triangles[i + k];
                Vector3 n = mesh.normals[idx];
                Vector3 wn = (rot * Vector3{n.x * inv(scale.x), n.y * inv(scale.y), n.z * inv(scale.z)}).Normalized();
                Vector2 uv = mesh.uv[idx];
                poly.push_back({view.ToCamera(t->TransformPoint(mesh.vertices[idx])), {uv.x, 1 - uv.y},
                                Lit(wn, base, ambient, lights)});
                // The mean is taken before clipping, so the pieces cut from one triangle share one
                // depth: corners at 2, 3 and 7 give 4.
                depth += poly.back().p.z / 3;
            }
            ClipZ(poly, nearZ, 1);
            if (poly.size() >= 3) ClipZ(poly, farZ, -1);
            if (poly.size() < 3) continue;
            std::vector<SceneVertex> screen;
            for (const CamVertex& v : poly) screen.push_back({project(v.p), v.uv, v.color});
            // Front faces wind clockwise on the screen (y up): a positive area faces away.
            float area = 0;
            for (size_t k = 0; k < screen.size(); ++k) {
                const Vector2& a = screen[k].position;
                const Vector2& b = screen[(k + 1) % screen.size()].position;
                // Adds up twice the signed area. The corners (0,0), (0,1), (1,0) run clockwise and
                // give -1, so they are kept; a triangle seen edge-on gives 0 and is dropped.
                area += a.x * b.y - b.x * a.y;
            }
            if (area >= 0) continue;
            // Clipping can leave four or five corners. The polygon is convex, so a fan from corner
            // 0 covers it: four corners give 0,1,2 and 0,2,3.
            for (size_t k = 1; k + 1 < screen.size(); ++k) out.push_back({{screen[0], screen[k], screen[k + 1]}, texture, depth});
        }
    }
    std::stable_sort(out.begin(), out.end(), [](const SceneTriangle& a, const SceneTriangle& b) { return a.depth > b.depth; });
    return out;
}

// When it returns false, out is left as it was.
bool CameraClearColors(const Runtime& runtime, const Camera& camera, ClearColors& out) {
    Color bg = camera.backgroundColor;
    switch (camera.clearFlags) {
        case CameraClearFlags::Skybox: {
            const RenderSettings* settings = SettingsOf(runtime);
            const Material* sky = settings ? settings->skybox.Get() : nullptr;
            if (!sky) {
                // Without a sky material the background colour stands in, made opaque.
                bg.a = 1;
                out = {bg, bg};
                return true;
            }
            float exposure = 1;
            if (auto it = sky->floats.find("_Exposure"); it != sky->floats.end()) exposure = std::max(0.0f, it->second);
            // Exposure scales the colour and clamps it: at 2, a channel of 0.3 becomes 0.6 and one
            // of 0.8 becomes 1.
            auto lit = [exposure](Color c) {
                auto k = [exposure](float v) { return std::clamp(v * exposure, 0.0f, 1.0f); };
                return Color{k(c.r), k(c.g), k(c.b), 1};
            };
            Color top = lit(sky->color), bottom = top;
            if (auto it = sky->colors.find("_Horizon"); it != sky->colors.end()) bottom = lit(it->second);
            out = {top, bottom};
            return true;
        }
        case CameraClearFlags::SolidColor:
            out = {bg, bg};
            return true;
        case CameraClearFlags::Depth:
        case CameraClearFlags::Nothing:
            return false;
    }
    return false;
}

}  // namespace tw
