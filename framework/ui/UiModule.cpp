// The ui module's one registration point: the layer and language managers and the UI components, for scene
// and template files.
#include "engine/core/ModuleRegistry.h"
#include "engine/core/Reflection.h"
#include "framework/ui/LanguageMgr.h"
#include "framework/ui/LayerMgr.h"
#include "framework/ui/UiFrameworkTypes.h"

namespace {
void RegisterKinds() {
    auto& r = tw::TypeRegistry::Instance();
    r.Register<M_Core::CoreLayerMgr>(M_Core::CoreLayerMgr::kTypeName, M_Core::BaseManager::kTypeName);
    r.Register<M_Logic::LayerMgr>(M_Logic::LayerMgr::kTypeName, M_Core::CoreLayerMgr::kTypeName);
    r.Register<M_Logic::LanguageMgr>(M_Logic::LanguageMgr::kTypeName, M_Core::BaseManager::kTypeName);
    RegisterUiFrameworkTypes();
}
}  // namespace

TW_MODULE_REGISTRATION(tw_fw_ui) {
    modules.Add("framework/ui", &RegisterKinds);
}
