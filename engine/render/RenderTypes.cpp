/*
 * Adds three component types to the one registry that Instance() returns, each under its class's
 * own kTypeName and paired with the name "Behaviour".
 */
#include "engine/render/RenderTypes.h"

#include "engine/core/Reflection.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"

namespace tw {

void RegisterRenderTypes() {
    TypeRegistry::Instance().Register<Camera>(Camera::kTypeName, "Behaviour");
    TypeRegistry::Instance().Register<MeshRenderer>(MeshRenderer::kTypeName, "Behaviour");
    TypeRegistry::Instance().Register<Light>(Light::kTypeName, "Behaviour");
}

}  // namespace tw
