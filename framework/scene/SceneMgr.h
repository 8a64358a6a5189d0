#pragma once
// SceneMgr: switches scenes for the scripts.
#include "engine/core/TypeName.h"
#include "framework/scene/CoreSceneMgr.h"

namespace M_Logic {

class SceneMgr : public M_Core::CoreSceneMgr {
public:
    TW_TYPE_NAME("M_Logic.SceneMgr")
};

}  // namespace M_Logic
