/*
 * Walks a list of bundles by having each load's callback request the next entry, with OnUpdate
 * reporting progress in between. List, index and callbacks belong to the current walk, whose
 * number each pending callback carries.
 */
#include "framework/resources/LoaderMgr.h"

#include "framework/core/G.h"
#include "framework/core/Log.h"
#include "framework/resources/ResMgr.h"

namespace M_Logic {

void LoaderMgr::Load(std::vector<M_Core::AssetName> list, LoadCompleteFunc loadComplete,
                     LoadProgressFunc loadProgress) {
    // Callbacks of the previous walk now hold an old number and do nothing when they arrive.
    ++_walk;
    _LoadList = std::move(list);
    _LoadComplete = std::move(loadComplete);
    _LoadProgress = std::move(loadProgress);
    _LoadingProgress = 0;
    LoadAsset(0);
}

void LoaderMgr::LoadAsset(int32_t index) {
    _LoadingIndex = index;
    if (_LoadList && index < static_cast<int32_t>(_LoadList->size())) {
        ResMgr* resMgr = _G::resMgr.Get();
        if (!resMgr) {
            Log::Error("LoaderMgr: no asset bundle manager is registered; the list can't be loaded");
            _LoadList.reset();
            _LoadComplete = nullptr;
            _LoadProgress = nullptr;
            return;
        }
        // Copied, because a bundle already loaded calls back inside this call and may reset the
        // list.
        const M_Core::AssetName entry = (*_LoadList)[index];
        const int64_t walk = _walk;
        tw::Ref<LoaderMgr> self(this);
        resMgr->LoadAsset(
            entry.type, entry.name,
            [self, walk, index](M_Core::Asset*) {
                LoaderMgr* loader = self.Get();
                if (loader && loader->_walk == walk) loader->LoadAsset(index + 1);
            },
            true);
        return;
    }
    // Cleared before the call, so a completion that starts the next list keeps it.
    LoadCompleteFunc complete = std::move(_LoadComplete);
    _LoadList.reset();
    _LoadComplete = nullptr;
    _LoadProgress = nullptr;
    // An empty list gets here straight from Load and completes at once.
    if (complete) complete();
}

void LoaderMgr::OnUpdate() {
    if (!_LoadList || _LoadList->empty() || !_LoadProgress) return;
    ResMgr* resMgr = _G::resMgr.Get();
    if (!resMgr || _LoadingIndex >= static_cast<int32_t>(_LoadList->size())) return;
    const M_Core::AssetName entry = (*_LoadList)[_LoadingIndex];
    const float n = static_cast<float>(_LoadList->size());
    const float p = resMgr->GetAssetLoadProgress(entry.type, entry.name);
    // With 4 entries, index 1 and that bundle half loaded, this gives 1/4 + 0.5/4 = 0.375.
    _LoadingProgress = static_cast<float>(_LoadingIndex) / n + p / n;
    // Called through a copy, since the callback may start a new Load that replaces _LoadProgress
    // while it runs.
    LoadProgressFunc progress = _LoadProgress;
    progress(entry, _LoadingProgress);
}

}  // namespace M_Logic
