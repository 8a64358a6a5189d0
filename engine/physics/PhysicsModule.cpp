// The physics module's one registration point: its collider types.
#include "engine/core/ModuleRegistry.h"
#include "engine/physics/PhysicsTypes.h"

TW_MODULE_REGISTRATION(tw_engine_physics) {
    modules.Add("engine/physics", &tw::RegisterPhysicsTypes);
}
