#pragma once
// LoaderMgr: loads a list of bundles one after another with overall progress.
#include "engine/core/TypeName.h"
#include "framework/core/BaseManager.h"

namespace M_Logic {

class LoaderMgr : public M_Core::BaseManager {
public:
    TW_TYPE_NAME("M_Logic.LoaderMgr")
};

}  // namespace M_Logic
