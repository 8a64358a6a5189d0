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
    bind.Class<NpcNavigation, tw::Behaviour>(
            "M_Component.NpcNavigation",
            "Walks a character round a loop of way points with the Engine.NavMeshAgent on its object; "
            "without way points it stands still")
        .ListField<&NpcNavigation::passingPoints>(
            "passingPoints",
            "The way points (transforms), visited in order and then from the first again; the list itself, "
            "counted from 1")
        .Field("delayTime", &NpcNavigation::delayTime,
               "Whole seconds to wait on arriving at a way point (within 1 unit on each axis), read from the "
               "entry of the point it heads to next; a missing entry waits 0")
        .ReadOnlyField("_nav", &NpcNavigation::_nav,
                       "The agent it walks with, found when it starts (nil without one)")
        .ReadOnlyField("_targetPos", &NpcNavigation::_targetPos,
                       "The world position of the way point it heads to")
        .ReadOnlyField("_passingPointIdx", &NpcNavigation::_passingPointIdx,
                       "The index of the way point it heads to, counted from 0 (-1 before the first)")
        .ReadOnlyField("_isLock", &NpcNavigation::_isLock,
                       "True while it waits at a way point (the agent is stopped meanwhile)")
        .Method("RefreshPassingList", &NpcNavigation::RefreshPassingList,
                "Resizes delayTime to the number of way points (new entries 0)");
}

}  // namespace M_Logic
