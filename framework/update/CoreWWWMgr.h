#pragma once
// CoreWWWMgr: fetches one URL at a time with retries and progress.
#include "engine/core/TypeName.h"
#include "framework/core/BaseManager.h"

namespace M_Core {

class CoreWWWMgr : public M_Core::BaseManager {
public:
    TW_TYPE_NAME("M_Core.CoreWWWMgr")
};

}  // namespace M_Core
