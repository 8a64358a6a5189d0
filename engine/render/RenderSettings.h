#pragma once
// RenderSettings: how the world of one runtime is drawn around its objects: the sky material and
// the ambient light. They belong to the runtime, not to a scene, so they stay as they are across
// scene loads.
//   tw::RenderSettings::Of(runtime).skybox = material;
#include "engine/assets/Material.h"
#include "engine/core/Object.h"
#include "engine/maths/Math.h"

namespace tw {

class Runtime;

class RenderSettings {
public:
    explicit RenderSettings(Runtime&) {}
    static RenderSettings& Of(Runtime& runtime);

    Ref<Material> skybox;
    Color ambientLight{0.2f, 0.2f, 0.2f, 1};
};

}  // namespace tw
