// The tween module's one registration point: the tween manager, the window animation tool and the
// animator's event relay, for scene and template files.
#include "engine/core/ModuleRegistry.h"
#include "engine/core/Reflection.h"
#include "framework/tween/AnimatorEvent.h"
#include "framework/tween/TweenMgr.h"
#include "framework/tween/TweenTool.h"

namespace {
void RegisterKinds() {
    auto& r = tw::TypeRegistry::Instance();
    r.Register<M_Logic::TweenMgr>(M_Logic::TweenMgr::kTypeName, M_Core::BaseManager::kTypeName);
    r.Register<M_Component::AnimatorEvent>(M_Component::AnimatorEvent::kTypeName, "Behaviour");
    r.Register<M_Component::TweenTool>(M_Component::TweenTool::kTypeName, "Behaviour");
}
}  // namespace

TW_MODULE_REGISTRATION(tw_fw_tween) {
    modules.Add("framework/tween", &RegisterKinds);
}
