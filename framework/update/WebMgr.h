#pragma once
// WebMgr: the application's web request manager.
#include "engine/core/TypeName.h"
#include "framework/update/CoreWebMgr.h"

namespace M_Logic {

class WebMgr : public M_Core::CoreWebMgr {
public:
    TW_TYPE_NAME("M_Logic.WebMgr")
};

}  // namespace M_Logic
