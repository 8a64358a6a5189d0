// The scene module's one registration point: the scene managers, for scene and template files.
#include "engine/core/ModuleRegistry.h"
#include "engine/core/Reflection.h"
#include "framework/scene/SceneMgr.h"
#include "framework/scene/SceneTypes.h"

namespace {
void RegisterKinds() {
    auto& r = tw::TypeRegistry::Instance();
    r.Register<M_Core::CoreSceneMgr>(M_Core::CoreSceneMgr::kTypeName, M_Core::BaseManager::kTypeName);
    r.Register<M_Logic::SceneMgr>(M_Logic::SceneMgr::kTypeName, M_Core::CoreSceneMgr::kTypeName);
    RegisterSceneTypes();
}
}  // namespace

TW_MODULE_REGISTRATION(tw_fw_scene) {
    modules.Add("framework/scene", &RegisterKinds);
}
