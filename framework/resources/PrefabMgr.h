#pragma once
// PrefabMgr: turns UI templates from bundles into live objects kept for reuse.
#include "engine/core/TypeName.h"
#include "framework/core/BaseManager.h"

namespace M_Logic {

class PrefabMgr : public M_Core::BaseManager {
public:
    TW_TYPE_NAME("M_Logic.PrefabMgr")
};

}  // namespace M_Logic
