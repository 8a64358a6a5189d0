#include "framework/scene/SceneTypes.h"

#include "engine/core/Reflection.h"
#include "framework/scene/ClearOnLoad.h"
#include "framework/scene/DontClearOnLoad.h"
#include "framework/scene/EditorParams.h"
#include "framework/scene/FightManager.h"
#include "framework/scene/SkyAutoChange.h"
#include "framework/scene/fish/FishAICom.h"

void RegisterSceneTypes() {
    auto& registry = tw::TypeRegistry::Instance();
    registry.Register<M_Logic::FishAICom>(M_Logic::FishAICom::kTypeName, "Behaviour");
    registry.Register<M_Component::SkyAutoChange>(M_Component::SkyAutoChange::kTypeName, "Behaviour");
    registry.Register<M_Component::ClearOnLoad>(M_Component::ClearOnLoad::kTypeName, "Behaviour");
    registry.Register<M_Component::DontClearOnLoad>(M_Component::DontClearOnLoad::kTypeName, "Behaviour");
    registry.Register<M_Component::EditorParams>(M_Component::EditorParams::kTypeName, "Behaviour");
    registry.Register<M_Component::FightManager>(M_Component::FightManager::kTypeName, "Behaviour");
}
