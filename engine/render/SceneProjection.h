#pragma once
// What one camera sees of the 3D scene, as flat triangles for a 2D drawing backend: each mesh
// renderer on a layer the camera shows is moved into the world, clipped at the near and far
// planes, projected into the camera's pixel rectangle, lit per vertex (ambient light plus the
// directional lights) and culled when it faces away; triangles come back to front (painter's
// order: no depth buffer is needed). Also the colours the camera clears to.
#include <vector>

#include "engine/assets/Texture.h"
#include "engine/maths/Math.h"
#include "engine/render/Camera.h"

namespace tw {

class Runtime;

struct SceneVertex {
    Vector2 position;  // pixels of the camera's target, y up from its bottom
    Vector2 uv;        // 0..1 of the texture, v running down its rows
    Color color;       // material colour x light
};

struct SceneTriangle {
    SceneVertex v[3];
    Texture* texture = nullptr;  // valid while the scene is unchanged
    float depth = 0;             // mean distance along the view
};

// The enabled cameras of the loaded scenes on active objects, in drawing order (depth).
std::vector<Camera*> CamerasInOrder(const Runtime& runtime);

// Most triangles one camera draws in a frame; meshes past it are left out.
constexpr size_t kMaxSceneTriangles = 200000;

std::vector<SceneTriangle> ProjectScene(const Runtime& runtime, const Camera& camera);

// What the camera clears its rectangle to, top and bottom (equal unless the sky is a gradient);
// false when it clears nothing (Depth, Nothing).
struct ClearColors {
    Color top, bottom;
};
bool CameraClearColors(const Runtime& runtime, const Camera& camera, ClearColors& out);

}  // namespace tw
