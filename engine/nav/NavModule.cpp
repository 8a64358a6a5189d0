// The navigation module's one registration point: its component types and script classes.
#include "engine/core/ModuleRegistry.h"
#include "engine/nav/LuaNav.h"
#include "engine/nav/NavTypes.h"

TW_MODULE_REGISTRATION(tw_engine_nav) {
    modules.Add("engine/nav", &tw::RegisterNavTypes, &tw::BindNavScripts);
}
