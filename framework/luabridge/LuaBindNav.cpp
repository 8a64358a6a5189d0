// M_Component.NpcNavigation: its way points are the list itself (obj.passingPoints[1] = t
// changes the component); its own state reads back but is the component's to change.
#include "engine/lua/EngineValues.h"
#include "engine/lua/LuaBinder.h"
#include "engine/lua/LuaConvertContainers.h"
#include "framework/luabridge/LuaBinds.h"
#include "framework/scene/nav/NpcNavigation.h"

namespace M_Logic {

// Every member is bound through a member pointer, so renaming or removing one in NpcNavigation
// stops this from compiling. The quoted names are plain strings that scripts rely on, and the
// compiler does not check them against the members.
void LuaBinds::BindNav(tw::LuaState& state) {
    using M_Component::NpcNavigation;
    tw::LuaBinder bind(state);
    // passingPoints and delayTime are separate lists matched by index, so a script that changes
    // the number of way points has to call RefreshPassingList afterwards. Going from two points to
    // three gives delayTime a third entry of 0.
    bind.Class<NpcNavigation, tw::Behaviour>(
            "M_Component.NpcNavigation",
            "Walks a character round a loop of way points with the navigation agent on its object")
        .ListField<&NpcNavigation::passingPoints>(
            "passingPoints",
            "The way points, visited in order and then from the first again (the list itself)")
        .Field("delayTime", &NpcNavigation::delayTime,
               "Seconds to wait on arrival, by the index of the next point")
        .ReadOnlyField("_nav", &NpcNavigation::_nav, "The agent it walks with")
        .ReadOnlyField("_targetPos", &NpcNavigation::_targetPos, "The point it heads to")
        .ReadOnlyField("_passingPointIdx", &NpcNavigation::_passingPointIdx,
                       "The index of the point it heads to")
        .ReadOnlyField("_isLock", &NpcNavigation::_isLock, "True while it waits at a point")
        .Method("RefreshPassingList", &NpcNavigation::RefreshPassingList,
                "Resizes delayTime to the number of way points (new entries 0)");
}

}  // namespace M_Logic
