#pragma once
// LuaMgr: starts the Lua machine and calls named Lua functions.
#include "engine/core/TypeName.h"
#include "framework/core/BaseManager.h"

namespace M_Logic {

class LuaMgr : public M_Core::BaseManager {
public:
    TW_TYPE_NAME("M_Logic.LuaMgr")
};

}  // namespace M_Logic
