#pragma once
// TweenMgr: script-facing tweens on unscaled time.
#include "engine/core/TypeName.h"
#include "framework/core/BaseManager.h"

namespace M_Logic {

class TweenMgr : public M_Core::BaseManager {
public:
    TW_TYPE_NAME("M_Logic.TweenMgr")
};

}  // namespace M_Logic
