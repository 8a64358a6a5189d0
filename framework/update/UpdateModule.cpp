// The update module's one registration point: the web, download and game managers and the platform
// components, for scene and template files.
#include "engine/core/ModuleRegistry.h"
#include "engine/core/Reflection.h"
#include "framework/update/GameMgr.h"
#include "framework/update/PlatformProxy.h"
#include "framework/update/VersionCheck.h"
#include "framework/update/WWWMgr.h"
#include "framework/update/WebMgr.h"

namespace {
// Each call pairs a type's own name with the name of its parent. BaseManager and "Behaviour" are
// named as parents but not registered here.
void RegisterKinds() {
    auto& r = tw::TypeRegistry::Instance();
    r.Register<M_Core::CoreWebMgr>(M_Core::CoreWebMgr::kTypeName, M_Core::BaseManager::kTypeName);
    // The framework class is registered just before the application class that names it as parent;
    // the WWWMgr pair below follows the same order. Keep it when adding kinds.
    r.Register<M_Logic::WebMgr>(M_Logic::WebMgr::kTypeName, M_Core::CoreWebMgr::kTypeName);
    r.Register<M_Logic::GameMgr>(M_Logic::GameMgr::kTypeName, M_Core::BaseManager::kTypeName);
    r.Register<M_Core::CoreWWWMgr>(M_Core::CoreWWWMgr::kTypeName, M_Core::BaseManager::kTypeName);
    r.Register<M_Logic::WWWMgr>(M_Logic::WWWMgr::kTypeName, M_Core::CoreWWWMgr::kTypeName);
    r.Register<AppScripts::PlatformProxy>(AppScripts::PlatformProxy::kTypeName, "Behaviour");
    r.Register<AppScripts::AndroidPlatformProxy>(AppScripts::AndroidPlatformProxy::kTypeName, "Behaviour");
    r.Register<AppScripts::IosPlatformProxy>(AppScripts::IosPlatformProxy::kTypeName, "Behaviour");
    r.Register<AppScripts::VersionCheck>(AppScripts::VersionCheck::kTypeName, "Behaviour");
}
}  // namespace

TW_MODULE_REGISTRATION(tw_fw_update) {
    // The function is passed by address under the module's name; the types enter the registry only
    // when it runs.
    modules.Add("framework/update", &RegisterKinds);
}
