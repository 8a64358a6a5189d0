#pragma once
// CoreSocketMgr: owns the socket client: connect, disconnect, send.
#include "engine/core/TypeName.h"
#include "framework/core/BaseManager.h"

namespace M_Core {

class CoreSocketMgr : public M_Core::BaseManager {
public:
    TW_TYPE_NAME("M_Core.CoreSocketMgr")
};

}  // namespace M_Core
