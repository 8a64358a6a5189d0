#include "framework/luabridge/LuaBinds.h"

#include "engine/lua/LuaBinder.h"
#include "framework/luabridge/AudioBindings.h"
#include "framework/luabridge/NetBindings.h"

namespace M_Logic {

void LuaBinds::Bind(tw::LuaState& state) {
    BindGlobals(state);
    tw::LuaBinder(state).Namespace("M_Logic").Namespace("M_Component").Namespace("M_Core");
    BindCore(state);
    BindNet(state);
    BindAudio(state);
    BindComponents(state);
    BindLogic(state);
    BindUi(state);
}

}  // namespace M_Logic
