#pragma once
// GameMgr: keeps the screen awake; holds the older file-list update scheme.
#include "engine/core/TypeName.h"
#include "framework/core/BaseManager.h"

namespace M_Logic {

class GameMgr : public M_Core::BaseManager {
public:
    TW_TYPE_NAME("M_Logic.GameMgr")
};

}  // namespace M_Logic
