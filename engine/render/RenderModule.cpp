// The render module's one registration point: its camera type.
#include "engine/core/ModuleRegistry.h"
#include "engine/render/RenderTypes.h"

TW_MODULE_REGISTRATION(tw_engine_render) {
    modules.Add("engine/render", &tw::RegisterRenderTypes);
}
