/*
 * Registers the navigation types with a LuaBinder, so that scripts can steer agents and refresh
 * areas. One pass describes the status enum, then the agent, then the area, through chained calls
 * that pair a script name with a C++ value or member. Those names are what scripts write, so
 * renaming one breaks the scripts that use it.
 */
#include "engine/nav/LuaNav.h"

#include "engine/lua/EngineValues.h"
#include "engine/lua/LuaBinder.h"
#include "engine/lua/LuaConvertContainers.h"
#include "engine/nav/NavArea.h"
#include "engine/nav/NavMeshAgent.h"

namespace tw {

void BindNavScripts(LuaBinder& bind) {
    // Each name is tied to its enumerator, not to a position, so reordering NavPathStatus keeps
    // the names right; a new status needs its own Value call here before scripts can name it.
    bind.Enum<NavPathStatus>("Engine.NavPathStatus",
                             "Whether an agent's path reaches its destination: Complete, Partial (as near as "
                             "it can) or Invalid (none)")
        .Value("Complete", NavPathStatus::Complete)
        .Value("Partial", NavPathStatus::Partial)
        .Value("Invalid", NavPathStatus::Invalid);
    // The plain settings are bound as member pointers, while destination is set through
    // SetDestination, so assigning it looks for a path. That setter drops the result; a script
    // that must know whether the point was accepted calls the method instead. The other properties
    // are given a getter alone.
    bind.Class<NavMeshAgent, Behaviour>("Engine.NavMeshAgent",
                                        "Walks its object to a destination over the walkable areas (NavArea)")
        .Field("speed", &NavMeshAgent::speed, "Top speed, units per second")
        .Field("acceleration", &NavMeshAgent::acceleration,
               "Units per second per second (0 or less: no limit)")
        .Field("angularSpeed", &NavMeshAgent::angularSpeed,
               "Turning speed, degrees per second (0 or less: no limit)")
        .Field("stoppingDistance", &NavMeshAgent::stoppingDistance, "Rests this far from the end of the path")
        .Field("autoBraking", &NavMeshAgent::autoBraking, "Whether it brakes to rest at the end")
        .Field("updateRotation", &NavMeshAgent::updateRotation, "Whether it turns towards where it goes")
        .Field("isStopped", &NavMeshAgent::isStopped, "When set it stands still and keeps its path")
        .Property(
            "destination", &NavMeshAgent::Destination,
            [](NavMeshAgent& a, Vector3 target) { a.SetDestination(target); },
            "Where it walks to; setting it finds a path")
        .Property("remainingDistance", &NavMeshAgent::RemainingDistance,
                  "Along the path to its end; 0 without a path")
        .Property("hasPath", &NavMeshAgent::HasPath, "True while it has a path")
        .Property("pathStatus", &NavMeshAgent::PathStatus, "An Engine.NavPathStatus value")
        .Property("velocity", &NavMeshAgent::Velocity, "Its velocity, units per second")
        .Property("pathCorners", &NavMeshAgent::PathCorners, "The path's corners from where it is to the end")
        .Method("SetDestination", &NavMeshAgent::SetDestination,
                {"Finds a path to the point and walks it; false outside every loaded scene", {"target"}})
        .Method("ResetPath", &NavMeshAgent::ResetPath,
                "Forgets the destination and the path; it stands still");
    // `polygons` is not bound here, so Refresh is all this adds to Behaviour; it does nothing
    // while the area has not joined a runtime.
    bind.Class<NavArea, Behaviour>(
            "Engine.NavArea",
            "A walkable area of convex polygons in its object's space; all enabled areas form one mesh")
        .Method("Refresh", &NavArea::Refresh, "Rebuilds the mesh after polygons were changed in code");
}

}  // namespace tw
