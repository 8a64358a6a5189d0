#include "framework/scene/SceneMgr.h"

#include "engine/core/Runtime.h"
#include "framework/core/G.h"
#include "framework/resources/ResMgr.h"

namespace M_Logic {

void SceneMgr::SwitchScene(const std::string& mSceneName) {
    if (_sceneName == mSceneName) return;
    // Set before anything loads, so a repeated request is ignored even if this one never completes.
    _sceneName = mSceneName;
    if (ResMgr* res = _G::resMgr.Get()) res->LoadScene(mSceneName, tw::LoadSceneMode::Single, [](M_Core::Asset*) {});
}

void SceneMgr::SwitchSceneAsync(const std::string& mSceneName) {
    if (tw::Runtime* rt = tw::Runtime::Current()) (void)rt->GetSceneByName(mSceneName);
}

}  // namespace M_Logic
