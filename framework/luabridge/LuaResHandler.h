#pragma once
// LuaResHandler: places the live instance of a UI template (PrefabMgr keeps one per name) under a
// parent or a UI layer, then hands it to a script function.
#include <cstdint>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/lua/LuaRef.h"

namespace M_Logic {

class LuaResHandler {
public:
    // Under mParent (when given) as Util.AddChild places it; then mLuaFunc(instance).
    static void AddUIPrefab(const std::string& mPrefabName, tw::SceneObject* mParent,
                            const tw::LuaFunction& mLuaFunc);
    // Under the UI layer mLayer with a zero size delta; then mLuaFunc(instance). A layer the layer
    // manager does not have is reported and the function is not called.
    static void AddUIPrefab(const std::string& mPrefabName, int32_t mLayer, const tw::LuaFunction& mLuaFunc);
    // Destroys the instance and forgets it.
    static void RemoveUIPrefab(const std::string& mPrefabName);
};

}  // namespace M_Logic
