#pragma once
// VersionCheck: a scene component kept as the place for a version check driven from a scene. It
// does nothing yet; its first-frame and every-frame hooks are empty.
#include "engine/core/Component.h"
#include "engine/core/TypeName.h"

namespace AppScripts {

class VersionCheck : public tw::Behaviour {
public:
    TW_TYPE_NAME("AppScripts.VersionCheck")

protected:
    void OnStart() override {}
    void OnUpdate() override {}
};

}  // namespace AppScripts
