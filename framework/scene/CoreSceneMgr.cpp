/*
 * Looks scene objects up by name through one cache that both finders share, and creates new ones
 * in the active scene. A finder searches only when the cache gives no live object, then stores
 * what it found.
 */
#include "framework/scene/CoreSceneMgr.h"

#include "engine/core/Runtime.h"

namespace M_Core {

tw::SceneObject* CoreSceneMgr::__Cached(const std::string& mObjName) const {
    auto it = _objList.find(mObjName);
    return it == _objList.end() ? nullptr : it->second.Get();
}

tw::SceneObject* CoreSceneMgr::__Cache(const std::string& mObjName, tw::SceneObject* mObj) {
    // A miss is not stored, so an object created later under that name can still be found.
    if (mObj) _objList[mObjName] = mObj;
    return mObj;
}

tw::SceneObject* CoreSceneMgr::FindGameObject(const std::string& mObjName) {
    if (auto* cached = __Cached(mObjName)) return cached;
    tw::Runtime* rt = tw::Runtime::Current();
    return __Cache(mObjName, rt ? rt->FindObject(mObjName) : nullptr);
}

tw::SceneObject* CoreSceneMgr::FindGameObjectWithUnactive(const std::string& mObjName) {
    if (auto* cached = __Cached(mObjName)) return cached;
    for (tw::SceneObject* obj : tw::SceneObject::AllObjects())
        if (obj->Name() == mObjName) return __Cache(mObjName, obj);
    return nullptr;
}

tw::SceneObject* CoreSceneMgr::CreateGameObject(const std::string& mObjName) {
    // The manager's own runtime comes first; the current one serves when it has none.
    tw::Runtime* rt = GetRuntime() ? GetRuntime() : tw::Runtime::Current();
    if (!rt) return nullptr;
    return rt->ActiveScene().CreateObject(mObjName);
}

}  // namespace M_Core
