#pragma once
// AssetUtil: a component with empty first-frame and every-frame hooks; nothing refers to it.
#include "engine/core/Component.h"
#include "engine/core/TypeName.h"

namespace M_Component {

class AssetUtil : public tw::Behaviour {
public:
    TW_TYPE_NAME("M_Component.AssetUtil")

protected:
    void OnStart() override {}
    void OnUpdate() override {}
};

}  // namespace M_Component
