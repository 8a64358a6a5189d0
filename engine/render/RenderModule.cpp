// The render module's one registration point: its component types and its script classes.
#include "engine/core/ModuleRegistry.h"
#include "engine/render/LuaRender.h"
#include "engine/render/RenderTypes.h"

TW_MODULE_REGISTRATION(tw_engine_render) {
    modules.Add("engine/render", &tw::RegisterRenderTypes, &tw::BindRenderScripts);
}
