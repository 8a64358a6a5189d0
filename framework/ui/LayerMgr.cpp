/*
 * Looks up an object by name under the UI root first, then under the layer objects, stopping at
 * the first match.
 */
#include "framework/ui/LayerMgr.h"

#include "framework/core/Util.h"

namespace M_Logic {

tw::SceneObject* LayerMgr::GetUIPrefab(const std::string& mPrefabName) const {
    if (tw::SceneObject* found = Util::GetChild(uiRoot.Get(), mPrefabName)) return found;
    for (const Layer* layer : Layers())
        if (tw::SceneObject* found = Util::GetChild(layer->layerObj.Get(), mPrefabName)) return found;
    return nullptr;
}

}  // namespace M_Logic
