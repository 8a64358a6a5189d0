#pragma once
// FightManager: the place of the fight scene's manager; its hooks do nothing yet.
#include "engine/core/Component.h"
#include "engine/core/TypeName.h"

namespace M_Component {

class FightManager : public tw::Behaviour {
public:
    TW_TYPE_NAME("M_Component.FightManager")

protected:
    void OnStart() override {}
    void OnUpdate() override {}
};

}  // namespace M_Component
