#include "framework/scene/SceneTypes.h"

#include "engine/core/Reflection.h"
#include "framework/scene/fish/FishAICom.h"

void RegisterSceneTypes() {
    auto& registry = tw::TypeRegistry::Instance();
    registry.Register<M_Logic::FishAICom>(M_Logic::FishAICom::kTypeName, "Behaviour");
}
