#include "framework/scene/SkyAutoChange.h"

#include "engine/core/Runtime.h"
#include "engine/render/RenderSettings.h"

namespace M_Component {

void SkyAutoChange::ChangeSkyBox() {
    tw::Runtime* rt = GetRuntime();
    if (list.empty() || !rt) return;
    auto count = static_cast<int32_t>(list.size());
    // An index set out of range in the scene starts the cycle within the list.
    index = ((index % count) + count) % count;
    tw::RenderSettings::Of(*rt).skybox = list[static_cast<size_t>(index)];
    index = (index + 1) % count;
}

}  // namespace M_Component
