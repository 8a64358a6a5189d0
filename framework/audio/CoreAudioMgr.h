#pragma once
// CoreAudioMgr: the four primitive operations on one sound emitter.
#include "engine/core/TypeName.h"
#include "framework/core/BaseManager.h"

namespace M_Core {

class CoreAudioMgr : public M_Core::BaseManager {
public:
    TW_TYPE_NAME("M_Core.CoreAudioMgr")
};

}  // namespace M_Core
