/*
 * Carries out the two start-up steps that follow the version check; each does nothing when its
 * manager is not set in _G.
 */
#include "framework/core/G.h"
#include "framework/core/LogicSetting.h"
#include "framework/app/Managers.h"
#include "framework/core/_GLayer.h"

namespace M_Logic {

void DriverSteps::CreateLayers() {
    LayerMgr* layerMgr = _G::layerMgr.Get();
    if (!layerMgr) return;
    M_Component::LogicSetting* setting = _G::setting.Get();
    // Without settings the root is an empty Ref, and the five layers are still pushed.
    layerMgr->uiRoot = setting ? setting->uiRoot : tw::Ref<tw::SceneObject>();
    for (int32_t id : {_GLayer::First, _GLayer::Second, _GLayer::Third, _GLayer::Fourth, _GLayer::Fifth})
        layerMgr->PushLayer(id, "");
}

void DriverSteps::StartLua() {
    if (LuaMgr* luaMgr = _G::luaMgr.Get()) luaMgr->Driver();
}

}  // namespace M_Logic
