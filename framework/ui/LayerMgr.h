#pragma once
// LayerMgr: the registered layer manager; finds shown UI template copies by name.
#include <string>

#include "engine/core/TypeName.h"
#include "framework/ui/CoreLayerMgr.h"

namespace M_Logic {

class LayerMgr : public M_Core::CoreLayerMgr {
public:
    TW_TYPE_NAME("M_Logic.LayerMgr")

    // A child (or "/" path) of the UI root by that name, else the first found under a layer,
    // in push order; null when there is none.
    tw::SceneObject* GetUIPrefab(const std::string& mPrefabName) const;
};

}  // namespace M_Logic
