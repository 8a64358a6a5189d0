#pragma once
// EventMgr: the application's event manager.
#include "engine/core/TypeName.h"
#include "framework/core/CoreEventMgr.h"

namespace M_Logic {

class EventMgr : public M_Core::CoreEventMgr {
public:
    TW_TYPE_NAME("M_Logic.EventMgr")
};

}  // namespace M_Logic
