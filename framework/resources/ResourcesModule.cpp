// The resources module's one registration point: the resource managers (the older ResourceManager too) and AssetUtil, for scene and template
// files.
#include "engine/core/ModuleRegistry.h"
#include "engine/core/Reflection.h"
#include "framework/resources/AssetUtil.h"
#include "framework/resources/LoaderMgr.h"
#include "framework/resources/PrefabMgr.h"
#include "framework/resources/ResMgr.h"
#include "framework/resources/ResourceManager.h"

namespace {
// Each entry gives a type's own name and the name of its base, so the second argument has to match
// the class's real parent.
void RegisterKinds() {
    auto& r = tw::TypeRegistry::Instance();
    r.Register<M_Core::CoreResMgr>(M_Core::CoreResMgr::kTypeName, M_Core::BaseManager::kTypeName);
    // Names CoreResMgr as its base, the type registered just above; the other managers here sit
    // directly on BaseManager.
    r.Register<M_Logic::ResMgr>(M_Logic::ResMgr::kTypeName, M_Core::CoreResMgr::kTypeName);
    r.Register<M_Logic::PrefabMgr>(M_Logic::PrefabMgr::kTypeName, M_Core::BaseManager::kTypeName);
    r.Register<M_Logic::LoaderMgr>(M_Logic::LoaderMgr::kTypeName, M_Core::BaseManager::kTypeName);
    r.Register<M_Delete::ResourceManager>(M_Delete::ResourceManager::kTypeName, M_Core::BaseManager::kTypeName);
    // AssetUtil is no manager, so it hangs on "Behaviour".
    r.Register<M_Component::AssetUtil>(M_Component::AssetUtil::kTypeName, "Behaviour");
}
}  // namespace

// Only hands over the function's address; RegisterKinds is not called in this body.
TW_MODULE_REGISTRATION(tw_fw_resources) {
    modules.Add("framework/resources", &RegisterKinds);
}
