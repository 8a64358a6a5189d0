// The UI module's one registration point: its component types and its script classes.
#include "engine/core/ModuleRegistry.h"
#include "engine/ui/LuaUi.h"
#include "engine/ui/UiTypes.h"

TW_MODULE_REGISTRATION(tw_engine_ui) {
    modules.Add("engine/ui", &tw::RegisterUiTypes, &tw::BindUiScripts);
}
