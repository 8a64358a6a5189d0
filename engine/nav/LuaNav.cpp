#include "engine/nav/LuaNav.h"

#include "engine/lua/EngineValues.h"
#include "engine/lua/LuaBinder.h"
#include "engine/lua/LuaConvertContainers.h"
#include "engine/nav/NavArea.h"
#include "engine/nav/NavMeshAgent.h"

namespace tw {

void BindNavScripts(LuaBinder& bind) {
    bind.Enum<NavPathStatus>("Engine.NavPathStatus")
        .Value("Complete", NavPathStatus::Complete)
        .Value("Partial", NavPathStatus::Partial)
        .Value("Invalid", NavPathStatus::Invalid);
    bind.Class<NavMeshAgent, Behaviour>("Engine.NavMeshAgent")
        .Field("speed", &NavMeshAgent::speed)
        .Field("acceleration", &NavMeshAgent::acceleration)
        .Field("angularSpeed", &NavMeshAgent::angularSpeed)
        .Field("stoppingDistance", &NavMeshAgent::stoppingDistance)
        .Field("autoBraking", &NavMeshAgent::autoBraking)
        .Field("updateRotation", &NavMeshAgent::updateRotation)
        .Field("isStopped", &NavMeshAgent::isStopped)
        .Property("destination", &NavMeshAgent::Destination,
                  [](NavMeshAgent& a, Vector3 target) { a.SetDestination(target); })
        .Property("remainingDistance", &NavMeshAgent::RemainingDistance)
        .Property("hasPath", &NavMeshAgent::HasPath)
        .Property("pathStatus", &NavMeshAgent::PathStatus)
        .Property("velocity", &NavMeshAgent::Velocity)
        .Property("pathCorners", &NavMeshAgent::PathCorners)
        .Method("SetDestination", &NavMeshAgent::SetDestination)
        .Method("ResetPath", &NavMeshAgent::ResetPath);
    bind.Class<NavArea, Behaviour>("Engine.NavArea").Method("Refresh", &NavArea::Refresh);
}

}  // namespace tw
