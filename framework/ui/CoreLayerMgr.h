#pragma once
// CoreLayerMgr: owns the five UI layers under the UI root.
#include "engine/core/TypeName.h"
#include "framework/core/BaseManager.h"

namespace M_Core {

class CoreLayerMgr : public M_Core::BaseManager {
public:
    TW_TYPE_NAME("M_Core.CoreLayerMgr")
};

}  // namespace M_Core
