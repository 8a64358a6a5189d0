/*
 * Forwards static calls to the PhysicsWorld service of the current runtime. Without a runtime,
 * Raycast returns false and leaves hit as it was, RaycastAll returns an empty list and
 * SyncTransforms does nothing.
 */
#include "engine/physics/Physics.h"

#include "engine/core/Runtime.h"

namespace tw {

PhysicsWorld* Physics::World() {
    Runtime* rt = Runtime::Current();
    return rt ? &rt->Service<PhysicsWorld>() : nullptr;
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, const RaycastQuery& query) {
    PhysicsWorld* w = World();
    return w && w->Raycast(ray, hit, query);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, const RaycastQuery& query) {
    PhysicsWorld* w = World();
    return w ? w->RaycastAll(ray, query) : std::vector<RaycastHit>{};
}

void Physics::SyncTransforms() {
    if (PhysicsWorld* w = World()) w->SyncTransforms();
}

}  // namespace tw
