/*
 * Registers the walkable area and the agent with the shared type registry, both under "Behaviour".
 */
#include "engine/nav/NavTypes.h"

#include "engine/nav/NavArea.h"
#include "engine/nav/NavMeshAgent.h"

namespace tw {

void RegisterNavTypes() {
    auto& r = TypeRegistry::Instance();
    r.Register<NavArea>(NavArea::kTypeName, "Behaviour");
    r.Register<NavMeshAgent>(NavMeshAgent::kTypeName, "Behaviour");
}

}  // namespace tw
