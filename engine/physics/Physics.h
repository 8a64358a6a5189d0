#pragma once
// Physics: ray casts in the world of the running runtime (see PhysicsWorld for the rules).
//
//   RaycastHit hit;
//   if (Physics::Raycast(Ray(eye, forward), hit, {.maxDistance = 10, .layerMask = 1 << 8})) ...
#include <vector>

#include "engine/physics/PhysicsWorld.h"

namespace tw {

class Physics {
public:
    static bool Raycast(const Ray& ray, RaycastHit& hit, const RaycastQuery& query = {});
    static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, const RaycastQuery& query = {}) {
        return Raycast(Ray(origin, direction), hit, query);
    }
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, const RaycastQuery& query = {});
    static void SyncTransforms();
    // The world of the running runtime; null when none runs.
    static PhysicsWorld* World();
};

}  // namespace tw
