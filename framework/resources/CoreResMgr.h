#pragma once
// CoreResMgr: the framework manager that loads assets from asset bundles.
#include "engine/core/TypeName.h"
#include "framework/core/BaseManager.h"

namespace M_Core {

class CoreResMgr : public M_Core::BaseManager {
public:
    TW_TYPE_NAME("M_Core.CoreResMgr")
};

}  // namespace M_Core
