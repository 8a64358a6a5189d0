// The animation module's one registration point: the Animator component and its script class.
#include "engine/anim/AnimTypes.h"
#include "engine/anim/LuaAnim.h"
#include "engine/core/ModuleRegistry.h"

TW_MODULE_REGISTRATION(tw_engine_anim) {
    modules.Add("engine/anim", &tw::RegisterAnimTypes, &tw::BindAnimScripts);
}
