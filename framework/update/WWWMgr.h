#pragma once
// WWWMgr: the application's download manager; everything is the framework's.
#include "engine/core/TypeName.h"
#include "framework/update/CoreWWWMgr.h"

namespace M_Logic {

class WWWMgr : public M_Core::CoreWWWMgr {
public:
    TW_TYPE_NAME("M_Logic.WWWMgr")
};

}  // namespace M_Logic
