#pragma once
// ClearOnLoad: marks an object that exists only while a scene is edited; at run time it destroys
// its own object as soon as it is created.
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeName.h"

namespace M_Component {

class ClearOnLoad : public tw::Behaviour {
public:
    TW_TYPE_NAME("M_Component.ClearOnLoad")

protected:
    void OnCreate() override { tw::DestroyImmediate(Owner()); }
};

}  // namespace M_Component
