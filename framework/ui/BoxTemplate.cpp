/*
 * Forwards a box's template request to the resource manager and unwraps the returned record to its
 * main object.
 */
#include "framework/ui/BoxTemplate.h"

#include "framework/core/G.h"
#include "framework/core/Log.h"
#include "framework/resources/ResMgr.h"

namespace M_Logic {

void LoadBoxTemplate(const std::string& mPrefabName, BoxTemplateLoaded mLoaded) {
    M_Logic::ResMgr* resMgr = _G::resMgr.Get();
    if (!resMgr) {
        Log::Error("BaseBox: no asset bundle manager to load the UI template", mPrefabName);
        return;
    }
    resMgr->LoadAsset(
        M_Core::AssetType::UIPrefab, mPrefabName,
        [loaded = std::move(mLoaded)](M_Core::Asset* record) {
            // Without a record the callback is skipped, so the box simply stays without a copy.
            if (record && loaded) loaded(record->GetAsset());
        },
        false);
}

}  // namespace M_Logic
