// The assets module's one registration point: its script classes. Its own asset kinds are the
// base of the AssetKinds table; modules with kinds of their own add them from their kinds hook.
#include "engine/assets/LuaAssets.h"
#include "engine/core/ModuleRegistry.h"

TW_MODULE_REGISTRATION(tw_engine_assets) {
    modules.Add("engine/assets", nullptr, &tw::BindAssetScripts);
}
