// M_Component.NpcNavigation: its way points are the list itself (obj.passingPoints[1] = t
// changes the component); its own state reads back but is the component's to change.
#include "engine/lua/EngineValues.h"
#include "engine/lua/LuaBinder.h"
#include "engine/lua/LuaConvertContainers.h"
#include "framework/luabridge/LuaBinds.h"
#include "framework/scene/nav/NpcNavigation.h"

namespace M_Logic {

void LuaBinds::BindNav(tw::LuaState& state) {
    using M_Component::NpcNavigation;
    tw::LuaBinder bind(state);
    bind.Class<NpcNavigation, tw::Behaviour>("M_Component.NpcNavigation")
        .ListField<&NpcNavigation::passingPoints>("passingPoints")
        .Field("delayTime", &NpcNavigation::delayTime)
        .ReadOnlyField("_nav", &NpcNavigation::_nav)
        .ReadOnlyField("_targetPos", &NpcNavigation::_targetPos)
        .ReadOnlyField("_passingPointIdx", &NpcNavigation::_passingPointIdx)
        .ReadOnlyField("_isLock", &NpcNavigation::_isLock)
        .Method("RefreshPassingList", &NpcNavigation::RefreshPassingList);
}

}  // namespace M_Logic
