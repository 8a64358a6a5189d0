/*
 * Builds the script table Engine on a Lua state. One binder is opened on the state, the namespace
 * and value types are set up through it, and then each part function adds its classes to the same
 * binder. Classes from other modules come last, through the module registry.
 */
#include "engine/lua/EngineModule.h"

#include "engine/core/ModuleRegistry.h"
#include "engine/lua/EngineModuleParts.h"
#include "engine/lua/EngineValues.h"
#include "engine/lua/LuaBinder.h"

namespace tw {

// The binder is a local of this call, so a part function must not keep the reference it is given.
void RegisterEngineModule(LuaState& state) {
    LuaBinder bind(state);
    bind.Namespace("Engine",
                   "The engine's script table: values, scene objects, components, assets, UI and services");
    bind.ValueType<Vector2>("A 2D vector {x, y}: Engine.Vector2(x, y)");
    bind.ValueType<Vector3>("A 3D vector {x, y, z}: Engine.Vector3(x, y, z)");
    bind.ValueType<Quaternion>("A rotation {x, y, z, w}; Engine.Quaternion() is no rotation");
    bind.ValueType<Color>("A colour {r, g, b, a} with channels from 0 to 1; alpha 1 unless given");
    bind.ValueType<Rect>("A rectangle {x, y, width, height}");
    enginelua::RegisterServices(bind);
    enginelua::RegisterScene(bind);
    enginelua::RegisterWeb(bind);
    enginelua::RegisterSimulatedInput(bind);
    enginelua::RegisterDescribe(bind);
    // The classes of the modules above this one, each registered from its own folder.
    ModuleRegistry::Instance().BindScripts(bind);
}

}  // namespace tw
