#include "engine/lua/EngineModule.h"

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
    enginelua::RegisterAssets(bind);
    enginelua::RegisterUi(bind);
    enginelua::RegisterAudio(bind);
    enginelua::RegisterSimulatedInput(bind);
    enginelua::RegisterTween(bind);
    enginelua::RegisterAnim(bind);
}

}  // namespace tw
