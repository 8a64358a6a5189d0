#include "engine/nav/LuaNav.h"

#include "engine/lua/EngineValues.h"
#include "engine/lua/LuaBinder.h"
#include "engine/lua/LuaConvertContainers.h"
#include "engine/nav/NavArea.h"
#include "engine/nav/NavMeshAgent.h"

namespace tw {

void BindNavScripts(LuaBinder& bind) {
    bind.Enum<NavPathStatus>("Engine.NavPathStatus",
                             "Whether an agent's path reaches its destination: Complete, Partial (as near as "
                             "it can) or Invalid (none)")
        .Value("Complete", NavPathStatus::Complete)
        .Value("Partial", NavPathStatus::Partial)
        .Value("Invalid", NavPathStatus::Invalid);
    bind.Class<NavMeshAgent, Behaviour>(
            "Engine.NavMeshAgent",
            "Walks its object to a destination over the walkable areas (NavArea), turning only at their "
            "corners; in a straight line when there is no area")
        .Field("speed", &NavMeshAgent::speed, "Top speed, units per second (3.5)")
        .Field("acceleration", &NavMeshAgent::acceleration,
               "Units per second per second (8); 0 or less: full speed at once")
        .Field("angularSpeed", &NavMeshAgent::angularSpeed,
               "Turning speed about the world's up axis, degrees per second (120); 0 or less: turns at once")
        .Field("stoppingDistance", &NavMeshAgent::stoppingDistance,
               "Comes to rest this far from the end of the path (0)")
        .Field("autoBraking", &NavMeshAgent::autoBraking,
               "Whether it slows down to rest at the stopping distance (true); false: stops at full speed")
        .Field("updateRotation", &NavMeshAgent::updateRotation,
               "Whether it turns towards where it goes (true)")
        .Field("isStopped", &NavMeshAgent::isStopped, "When set it stands still and keeps its path (false)")
        .Property(
            "destination", &NavMeshAgent::Destination,
            [](NavMeshAgent& a, Vector3 target) { a.SetDestination(target); },
            "Where it walks to, in world space; setting it finds a path like SetDestination")
        .Property("remainingDistance", &NavMeshAgent::RemainingDistance,
                  "Along the path from where it is to its end; 0 without a path")
        .Property("hasPath", &NavMeshAgent::HasPath,
                  "True from SetDestination until ResetPath (also once it has arrived)")
        .Property("pathStatus", &NavMeshAgent::PathStatus,
                  "An Engine.NavPathStatus value; Invalid without a path")
        .Property("velocity", &NavMeshAgent::Velocity,
                  "How it moved in the last frame, units per second (zero while it stands)")
        .Property("pathCorners", &NavMeshAgent::PathCorners,
                  "The path's corners from where it is to the end (world space); empty without a path")
        .Method("SetDestination", &NavMeshAgent::SetDestination,
                {"Finds a path from where it is to the point (world space) and walks it from this frame; the "
                 "same destination again changes nothing; false outside every loaded scene",
                 {"target"}})
        .Method("ResetPath", &NavMeshAgent::ResetPath,
                "Forgets the destination and the path; it stands still");
    bind.Class<NavArea, Behaviour>(
            "Engine.NavArea",
            "A walkable area of convex polygons in its object's space; all enabled areas form one mesh, "
            "rebuilt when an area is enabled, disabled or moved")
        .Method("Refresh", &NavArea::Refresh,
                "Takes up polygons changed in code at the next path search (agents then find new paths)");
}

}  // namespace tw
