/*
 * Describes the scene managers to the Lua binder so that scripts can look up objects, create them
 * and switch scenes. The look-up class is registered first because the switching class names it as
 * its base. Nothing is searched or loaded during registration; the work happens when a script
 * calls a method.
 */
#include "framework/luabridge/SceneBindings.h"

#include "engine/lua/LuaBinder.h"
#include "framework/scene/SceneMgr.h"

namespace M_Logic {

void BindScene(tw::LuaState& state) {
    using M_Core::CoreSceneMgr;
    tw::LuaBinder bind(state);
    // The two look-ups are bound as member pointers, while creation goes through a lambda that
    // fixes the script call to a single argument, the name.
    bind.Class<CoreSceneMgr, M_Core::BaseManager>(
            "M_Core.CoreSceneMgr",
            "Scene objects found by name (cached) and created at the root of the current scene")
        .Method("FindGameObject", &CoreSceneMgr::FindGameObject,
                {"The active object of that name or \"/\" path in the loaded scenes, or nil", {"mObjName"}})
        .Method("FindGameObjectWithUnactive", &CoreSceneMgr::FindGameObjectWithUnactive,
                {"The first object of exactly that name, active or not, or nil", {"mObjName"}})
        .Method("CreateGameObject",
                [](CoreSceneMgr& m, const std::string& name) { return m.CreateGameObject(name); },
                {"A new empty object at the root of the current scene", {"mObjName"}});
    // Only the switching calls are added here; the look-ups and creation come from the base named
    // in the template arguments.
    bind.Class<SceneMgr, CoreSceneMgr>("M_Logic.SceneMgr",
                                       "Replaces the running scene with one packed in a scene bundle (in "
                                       "_G.sceneMgr, from CS2Lua.GetSceneManager())")
        .Method("SwitchScene", &SceneMgr::SwitchScene,
                {"Loads the scene bundle of that name and switches to its scene (the same name twice in a "
                 "row is ignored)",
                 {"mSceneName"}})
        .Method("SwitchSceneAsync", &SceneMgr::SwitchSceneAsync,
                {"Looks the scene up among the loaded scenes and does nothing else", {"mSceneName"}});
}

}  // namespace M_Logic
