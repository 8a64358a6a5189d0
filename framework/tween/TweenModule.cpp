// The tween module's one registration point: the tween manager, for scene and template files.
#include "engine/core/ModuleRegistry.h"
#include "engine/core/Reflection.h"
#include "framework/tween/TweenMgr.h"

namespace {
void RegisterKinds() {
    auto& r = tw::TypeRegistry::Instance();
    r.Register<M_Logic::TweenMgr>(M_Logic::TweenMgr::kTypeName, M_Core::BaseManager::kTypeName);
}
}  // namespace

TW_MODULE_REGISTRATION(tw_fw_tween) {
    modules.Add("framework/tween", &RegisterKinds);
}
