#pragma once
// CoreEventMgr: named events with JsonVo arguments.
#include "engine/core/TypeName.h"
#include "framework/core/BaseManager.h"

namespace M_Core {

class CoreEventMgr : public M_Core::BaseManager {
public:
    TW_TYPE_NAME("M_Core.CoreEventMgr")
};

}  // namespace M_Core
