#pragma once
// CoreSceneMgr: scene objects found by name (active ones, or any) and created at the root of the
// current scene. Found objects are cached by name; a cached object that has been destroyed stays
// until its name is found alive again, which replaces it.
#include <string>
#include <unordered_map>

#include "engine/core/SceneObject.h"
#include "engine/core/TypeName.h"
#include "framework/core/BaseManager.h"

namespace M_Core {

class CoreSceneMgr : public M_Core::BaseManager {
public:
    TW_TYPE_NAME("M_Core.CoreSceneMgr")

    // The active object of that name (or "/" path) in the loaded scenes, or none.
    tw::SceneObject* FindGameObject(const std::string& mObjName);
    // The first object of exactly that name, active or not, templates included, or none.
    tw::SceneObject* FindGameObjectWithUnactive(const std::string& mObjName);
    template <class T>
    T* FindComponent(const std::string& mObjName) {
        tw::SceneObject* obj = FindGameObject(mObjName);
        return obj ? obj->GetComponent<T>() : nullptr;
    }
    // A new, empty object at the root of the current scene.
    tw::SceneObject* CreateGameObject(const std::string& mObjName);
    template <class T>
    T* CreateGameObject(const std::string& mObjName) {
        return CreateGameObject(mObjName)->AddComponent<T>();
    }

protected:
    void __OnInit() override { _objList.clear(); }

private:
    tw::SceneObject* __Cached(const std::string& mObjName) const;
    tw::SceneObject* __Cache(const std::string& mObjName, tw::SceneObject* mObj);

    std::unordered_map<std::string, tw::Ref<tw::SceneObject>> _objList;
};

}  // namespace M_Core
