/*
 * Asks the prefab manager for a UI instance and, in the callback, places it and passes it to the
 * script function; without a prefab manager the calls do nothing.
 */
#include "framework/luabridge/LuaResHandler.h"

#include "engine/ui/RectTransform.h"
#include "framework/core/G.h"
#include "framework/core/Log.h"
#include "framework/core/Util.h"
#include "framework/resources/PrefabMgr.h"
#include "framework/ui/LayerMgr.h"

namespace M_Logic {

void LuaResHandler::AddUIPrefab(const std::string& mPrefabName, tw::SceneObject* mParent,
                                const tw::LuaFunction& mLuaFunc) {
    PrefabMgr* prefabMgr = _G::prefabMgr.Get();
    if (!prefabMgr) return;
    // A handle, as the parent may be destroyed before the callback runs. The instance is then left
    // unplaced, but the function is still called, even with a null instance.
    tw::Ref<tw::SceneObject> parent(mParent);
    prefabMgr->LoadUIPrefab(mPrefabName, [parent, mLuaFunc](tw::SceneObject* instance) {
        if (instance && parent) Util::AddChild(parent.Get(), instance);
        if (mLuaFunc) mLuaFunc.Call(instance);
    });
}

void LuaResHandler::AddUIPrefab(const std::string& mPrefabName, int32_t mLayer,
                                const tw::LuaFunction& mLuaFunc) {
    PrefabMgr* prefabMgr = _G::prefabMgr.Get();
    if (!prefabMgr) return;
    prefabMgr->LoadUIPrefab(mPrefabName, [mLayer, mLuaFunc](tw::SceneObject* instance) {
        // The layer is looked up when the callback runs, not when the load is asked for. A missing
        // layer or instance ends the callback early, so this overload's function gets only a real
        // instance.
        LayerMgr* layerMgr = _G::layerMgr.Get();
        tw::SceneObject* layer = layerMgr ? layerMgr->GetLayer(mLayer) : nullptr;
        if (!layer) {
            Log::Error("获取UI层级报错，UI层级 " + std::to_string(mLayer) + " 不存在！！！");
            return;
        }
        if (!instance) return;
        Util::AddChild(layer, instance);
        if (auto* rect = dynamic_cast<tw::RectTransform*>(instance->GetTransform()))
            rect->SetSizeDelta({0, 0});
        if (mLuaFunc) mLuaFunc.Call(instance);
    });
}

void LuaResHandler::RemoveUIPrefab(const std::string& mPrefabName) {
    if (PrefabMgr* prefabMgr = _G::prefabMgr.Get()) prefabMgr->RemoveUIPrefab(mPrefabName);
}

}  // namespace M_Logic
