#pragma once
// CameraTour: flies a camera with the keyboard (W/S forward and back, A/D left and right, Q/E up
// and down in the world, left shift for `shiftRate` times the speed) and turns it while the right
// mouse button is held. Instead of passing into a surface it slides along it: while a ray along
// the move, `minDistance` long, meets something, the part of the move into that surface is taken
// away.
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/core/TypeName.h"
#include "engine/maths/Math.h"

namespace M_Component {

class CameraTour : public tw::Behaviour {
public:
    TW_TYPE_NAME("M_Component.CameraTour")

    // Surfaces a move can slide along in one frame; a move still blocked after that many is
    // dropped for the frame (a corner that turns the move back onto itself).
    static constexpr int kMaxSlides = 8;

    tw::Ref<tw::Transform> tourCamera;  // the moved camera; its own transform when not set
    float moveSpeed = 1;
    float rotateSpeed = 90;
    float shiftRate = 2;
    float minDistance = 0.5f;
    tw::Vector3 direction;
    tw::Vector3 speedForward, speedBack, speedLeft, speedRight, speedUp, speedDown;

    static void Reflect(tw::TypeBuilder<CameraTour>& t) {
        t.Field("tourCamera", &CameraTour::tourCamera)
            .Field("moveSpeed", &CameraTour::moveSpeed)
            .Field("rotateSpeed", &CameraTour::rotateSpeed)
            .Field("shiftRate", &CameraTour::shiftRate)
            .Field("minDistance", &CameraTour::minDistance);
    }

protected:
    void OnStart() override;
    void OnUpdate() override;
};

}  // namespace M_Component
