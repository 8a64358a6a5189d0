// The tweening package's one registration point: its script classes (tweens hold no reflected
// components; the scheduler is a runtime service made on first use).
#include "engine/core/ModuleRegistry.h"
#include "engine/tween/LuaTween.h"

TW_MODULE_REGISTRATION(tw_engine_tween) {
    modules.Add("engine/tween", nullptr, &tw::BindTweenScripts);
}
