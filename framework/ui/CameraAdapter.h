#pragma once
// CameraAdapter: keeps the design width of 13.34 world units in view on screens narrower than the
// design aspect, by enlarging the orthographic size of the camera on its object once, on its first
// frame (later resolution changes are not followed).
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/core/TypeName.h"

namespace M_Component {

class CameraAdapter : public tw::Behaviour {
public:
    TW_TYPE_NAME("M_Component.CameraAdapter")

    static constexpr float devWidth = 13.34f;  // design view width, world units
    static constexpr float devHeight = 7.5f;   // design view height (not used by the adaptation)

protected:
    void OnStart() override;
};

}  // namespace M_Component
