#include "framework/luabridge/LuaBinds.h"

#include "engine/lua/LuaBinder.h"
#include "framework/luabridge/AudioBindings.h"
#include "framework/luabridge/NetBindings.h"
#include "framework/luabridge/SceneBindings.h"

namespace M_Logic {

void LuaBinds::Bind(tw::LuaState& state) {
    BindGlobals(state);
    tw::LuaBinder(state).Namespace("M_Logic").Namespace("M_Component").Namespace("M_Core");
    BindCore(state);
    BindNet(state);
    BindAudio(state);
    BindScene(state);
    BindComponents(state);
    BindLogic(state);
    BindFish(state);
    BindNav(state);
    BindUi(state);
}

}  // namespace M_Logic
