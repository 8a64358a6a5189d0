#pragma once
// CoreWebMgr: HTTP requests, one at a time.
#include "engine/core/TypeName.h"
#include "framework/core/BaseManager.h"

namespace M_Core {

class CoreWebMgr : public M_Core::BaseManager {
public:
    TW_TYPE_NAME("M_Core.CoreWebMgr")
};

}  // namespace M_Core
