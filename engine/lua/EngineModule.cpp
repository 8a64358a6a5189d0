#include "engine/lua/EngineModule.h"

#include "engine/core/ModuleRegistry.h"
#include "engine/lua/EngineModuleParts.h"
#include "engine/lua/EngineValues.h"
#include "engine/lua/LuaBinder.h"

namespace tw {

void RegisterEngineModule(LuaState& state) {
    LuaBinder bind(state);
    bind.Namespace("Engine");
    bind.ValueType<Vector2>();
    bind.ValueType<Vector3>();
    bind.ValueType<Quaternion>();
    bind.ValueType<Color>();
    bind.ValueType<Rect>();
    enginelua::RegisterServices(bind);
    enginelua::RegisterScene(bind);
    enginelua::RegisterWeb(bind);
    enginelua::RegisterSimulatedInput(bind);
    enginelua::RegisterDescribe(bind);
    // The classes of the modules above this one, each registered from its own folder.
    ModuleRegistry::Instance().BindScripts(bind);
}

}  // namespace tw
