#pragma once
// ResMgr: the application's asset bundle manager; everything is the framework's.
#include "engine/core/TypeName.h"
#include "framework/resources/CoreResMgr.h"

namespace M_Logic {

class ResMgr : public M_Core::CoreResMgr {
public:
    TW_TYPE_NAME("M_Logic.ResMgr")

protected:
    void __OnInit() override { CoreResMgr::__OnInit(); }
};

}  // namespace M_Logic
