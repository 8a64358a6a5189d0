#include "framework/luabridge/SceneBindings.h"

#include "engine/lua/LuaBinder.h"
#include "framework/scene/SceneMgr.h"

namespace M_Logic {

void BindScene(tw::LuaState& state) {
    using M_Core::CoreSceneMgr;
    tw::LuaBinder bind(state);
    bind.Class<CoreSceneMgr, M_Core::BaseManager>("M_Core.CoreSceneMgr")
        .Method("FindGameObject", &CoreSceneMgr::FindGameObject)
        .Method("FindGameObjectWithUnactive", &CoreSceneMgr::FindGameObjectWithUnactive)
        .Method("CreateGameObject", [](CoreSceneMgr& m, const std::string& name) { return m.CreateGameObject(name); });
    bind.Class<SceneMgr, CoreSceneMgr>("M_Logic.SceneMgr")
        .Method("SwitchScene", &SceneMgr::SwitchScene)
        .Method("SwitchSceneAsync", &SceneMgr::SwitchSceneAsync);
}

}  // namespace M_Logic
