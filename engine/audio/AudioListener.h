#pragma once
// AudioListener: the ears of the scene. Spatial sources are heard from the transform of the
// listener enabled last; without one they play unattenuated.
#include "engine/core/Component.h"
#include "engine/core/TypeName.h"

namespace tw {

class AudioListener : public Behaviour {
public:
    TW_TYPE_NAME("AudioListener")

protected:
    void OnEnable() override;
};

}  // namespace tw
