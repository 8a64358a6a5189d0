#include "engine/render/RenderTypes.h"

#include "engine/core/Reflection.h"
#include "engine/render/Camera.h"

namespace tw {

void RegisterRenderTypes() {
    TypeRegistry::Instance().Register<Camera>(Camera::kTypeName, "Behaviour");
}

}  // namespace tw
