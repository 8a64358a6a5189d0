#pragma once
// SocketMgr: passes socket events to the scripts on the main thread.
#include "engine/core/TypeName.h"
#include "framework/net/CoreSocketMgr.h"

namespace M_Logic {

class SocketMgr : public M_Core::CoreSocketMgr {
public:
    TW_TYPE_NAME("M_Logic.SocketMgr")
};

}  // namespace M_Logic
