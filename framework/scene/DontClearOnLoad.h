#pragma once
// DontClearOnLoad: lets its object (with the whole tree of its root) survive scene loads, so a
// single-mode switch keeps it; the samples' manager root carries it, so the managers and their
// caches outlive scene switches.
#include "engine/core/Component.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeName.h"

namespace M_Component {

class DontClearOnLoad : public tw::Behaviour {
public:
    TW_TYPE_NAME("M_Component.DontClearOnLoad")

protected:
    void OnCreate() override {
        if (tw::Runtime* rt = GetRuntime()) rt->KeepAcrossLoads(Owner());
    }
};

}  // namespace M_Component
