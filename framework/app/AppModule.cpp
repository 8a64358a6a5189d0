// The app module's one registration point: the boot components, for scene and template files.
#include "engine/core/ModuleRegistry.h"
#include "engine/core/Reflection.h"
#include "framework/app/AppEnter.h"

namespace {
void RegisterKinds() {
    auto& r = tw::TypeRegistry::Instance();
    r.Register<M_Component::AppEnter>(M_Component::AppEnter::kTypeName, "Behaviour");
    r.Register<M_Component::BaseBehaviour>(M_Component::BaseBehaviour::kTypeName, "Behaviour");
}
}  // namespace

TW_MODULE_REGISTRATION(tw_fw_app) {
    modules.Add("framework/app", &RegisterKinds);
}
