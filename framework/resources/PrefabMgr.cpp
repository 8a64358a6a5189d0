/*
 * Hands out one shared instance per template name. LoadUIPrefab answers from the cache when it
 * can, else requests the bundle and lets __OnTemplateLoaded make the instance and store it.
 */
#include "framework/resources/PrefabMgr.h"

#include "engine/assets/Template.h"
#include "framework/core/G.h"
#include "framework/core/Log.h"
#include "framework/resources/ResMgr.h"

namespace M_Logic {

void PrefabMgr::LoadUIPrefab(const std::string& mPrefabName, LoadedAction mAction) {
    if (auto it = _cacheUIPrefab.find(mPrefabName); it != _cacheUIPrefab.end()) {
        // The cache doesn't own the instance; one destroyed elsewhere reads as null and is made
        // again below.
        if (tw::SceneObject* instance = it->second.Get()) {
            // The caller may have renamed the shared instance since it was last handed out.
            instance->SetName(mPrefabName);
            if (mAction) mAction(instance);
            return;
        }
    }
    ResMgr* resMgr = _G::resMgr.Get();
    if (!resMgr) {
        Log::Error("UI界面预设资源缺失：" + mPrefabName);
        return;
    }
    // The callback can outlive this manager, so it tests the reference before using it.
    tw::Ref<PrefabMgr> self(this);
    resMgr->LoadAsset(
        M_Core::AssetType::UIPrefab, mPrefabName,
        [self, mPrefabName, mAction](M_Core::Asset* mAsset) {
            if (!mAsset) return;
            if (PrefabMgr* mgr = self.Get())
                mgr->__OnTemplateLoaded(mPrefabName, mAsset->GetAsset(), mAction);
        },
        false);
}

void PrefabMgr::__OnTemplateLoaded(const std::string& mPrefabName, tw::AssetObject* mTemplate,
                                   const LoadedAction& mAction) {
    // Requested twice while its bundle was loading across frames: the copy made first serves both.
    tw::SceneObject* instance = _cacheUIPrefab[mPrefabName].Get();
    if (!instance) {
        auto* stored = tw::AssetAs<tw::Template>(mTemplate);
        instance = stored ? stored->Instantiate(nullptr) : nullptr;
        if (!instance) {
            // The lookup at the top has inserted an empty entry for this name, which is taken out
            // again on failure.
            _cacheUIPrefab.erase(mPrefabName);
            Log::Error("UI界面预设资源缺失：" + mPrefabName);
            return;
        }
        _cacheUIPrefab[mPrefabName] = tw::Ref<tw::SceneObject>(instance);
    }
    instance->SetName(mPrefabName);
    if (mAction) mAction(instance);
}

void PrefabMgr::RemoveUIPrefab(const std::string& mPrefabName) {
    auto it = _cacheUIPrefab.find(mPrefabName);
    if (it == _cacheUIPrefab.end()) return;
    tw::Destroy(it->second.Get());
    // Forgotten at once although the object lives until the end of the frame, so a request in the
    // same frame gets a new instance.
    _cacheUIPrefab.erase(it);
}

}  // namespace M_Logic
