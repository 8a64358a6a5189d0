#pragma once
// CoreSceneMgr: the framework scene manager.
#include "engine/core/TypeName.h"
#include "framework/core/BaseManager.h"

namespace M_Core {

class CoreSceneMgr : public M_Core::BaseManager {
public:
    TW_TYPE_NAME("M_Core.CoreSceneMgr")
};

}  // namespace M_Core
