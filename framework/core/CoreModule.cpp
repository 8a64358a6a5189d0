// The core module's one registration point: the settings components and the core managers, for scene and
// template files.
#include "engine/core/ModuleRegistry.h"
#include "engine/core/Reflection.h"
#include "framework/core/BaseManager.h"
#include "framework/core/CoreEventMgr.h"
#include "framework/core/EventMgr.h"
#include "framework/core/LogicSetting.h"
#include "framework/core/ThreadManager.h"

namespace {
// The second argument names the parent kind: EventMgr sits below CoreEventMgr, which sits below
// BaseManager, as in the C++ inheritance. Within this list a parent comes before the kinds that
// name it, so keep that order when adding one.
void RegisterKinds() {
    auto& r = tw::TypeRegistry::Instance();
    r.Register<M_Component::CoreSetting>(M_Component::CoreSetting::kTypeName, "Behaviour");
    r.Register<M_Component::LogicSetting>(M_Component::LogicSetting::kTypeName,
                                          M_Component::CoreSetting::kTypeName);
    r.Register<M_Core::BaseManager>(M_Core::BaseManager::kTypeName, "Behaviour");
    r.Register<M_Core::CoreEventMgr>(M_Core::CoreEventMgr::kTypeName, M_Core::BaseManager::kTypeName);
    r.Register<M_Logic::EventMgr>(M_Logic::EventMgr::kTypeName, M_Core::CoreEventMgr::kTypeName);
    r.Register<M_Core::ThreadManager>(M_Core::ThreadManager::kTypeName, M_Core::BaseManager::kTypeName);
}
}  // namespace

// Only the function's address is passed on here; no kind is registered until that function is
// called.
TW_MODULE_REGISTRATION(tw_fw_core) {
    modules.Add("framework/core", &RegisterKinds);
}
