#include "framework/luabridge/LuaBinds.h"

#include "engine/lua/LuaBinder.h"
#include "framework/luabridge/AudioBindings.h"
#include "framework/luabridge/LoaderBindings.h"
#include "framework/luabridge/NetBindings.h"
#include "framework/luabridge/SceneBindings.h"
#include "framework/luabridge/UpdateBindings.h"

namespace M_Logic {

void LuaBinds::Bind(tw::LuaState& state) {
    BindGlobals(state);
    tw::LuaBinder(state).Namespace("M_Logic").Namespace("M_Component").Namespace("M_Core").Namespace("M_Delete");
    BindCore(state);
    BindNet(state);
    BindAudio(state);
    BindScene(state);
    BindUpdate(state);
    BindLoaders(state);
    BindComponents(state);
    BindLogic(state);
    BindFish(state);
    BindUi(state);
}

}  // namespace M_Logic
