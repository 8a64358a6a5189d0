#include "engine/render/LuaRender.h"

#include "engine/assets/Material.h"
#include "engine/lua/EngineValues.h"
#include "engine/lua/LuaBinder.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"

namespace tw {

void BindRenderScripts(LuaBinder& bind) {
    bind.Class<Material, AssetObject>("Engine.Material").Field("color", &Material::color).Field("shader", &Material::shader);
    bind.Class<Camera, Behaviour>("Engine.Camera")
        .Field("fieldOfView", &Camera::fieldOfView)
        .Field("orthographic", &Camera::orthographic)
        .Field("orthographicSize", &Camera::orthographicSize)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("cullingMask", &Camera::cullingMask)
        .Field("depth", &Camera::depth)
        .Method("WorldToScreenPoint", &Camera::WorldToScreenPoint)
        .Method("ScreenToWorldPoint", &Camera::ScreenToWorldPoint);
    bind.Class<MeshRenderer, Behaviour>("Engine.MeshRenderer")
        .Field("material", &MeshRenderer::material)
        .Field("texture", &MeshRenderer::texture);
    bind.Class<Light, Behaviour>("Engine.Light").Field("color", &Light::color).Field("intensity", &Light::intensity);
}

}  // namespace tw
