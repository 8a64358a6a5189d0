#pragma once
// LayerMgr: the registered layer manager; finds shown UI template copies.
#include "engine/core/TypeName.h"
#include "framework/ui/CoreLayerMgr.h"

namespace M_Logic {

class LayerMgr : public M_Core::CoreLayerMgr {
public:
    TW_TYPE_NAME("M_Logic.LayerMgr")
};

}  // namespace M_Logic
