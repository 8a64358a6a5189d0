/*
 * Looks the settings up among the runtime's services, by type.
 */
#include "engine/render/RenderSettings.h"

#include "engine/core/Runtime.h"

namespace tw {

RenderSettings& RenderSettings::Of(Runtime& runtime) {
    return runtime.Service<RenderSettings>();
}

}  // namespace tw
