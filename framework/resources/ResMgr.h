#pragma once
// ResMgr: the application's asset bundle manager.
#include "engine/core/TypeName.h"
#include "framework/resources/CoreResMgr.h"

namespace M_Logic {

class ResMgr : public M_Core::CoreResMgr {
public:
    TW_TYPE_NAME("M_Logic.ResMgr")
};

}  // namespace M_Logic
