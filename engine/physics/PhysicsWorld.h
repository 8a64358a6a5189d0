#pragma once
// PhysicsWorld: the colliders of one runtime and the ray casts among them. A broad phase (a
// bounding-volume tree over the colliders' world bounds) picks the few colliders a ray can meet;
// each of those is then tested against its live placement.
//
// The tree follows the colliders: it is rebuilt when colliders join or leave and refitted to
// where they are at the first query of every frame (SyncTransforms does it at once). A collider
// moved between two queries of one frame is tested where it is now, but the tree looks for it
// near its old place until the next frame.
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/core/Object.h"
#include "engine/physics/Bvh.h"
#include "engine/physics/Collider.h"

namespace tw {

enum class QueryTriggers { Collide, Ignore };

struct RaycastQuery {
    float maxDistance = std::numeric_limits<float>::infinity();
    int32_t layerMask = -1;  // bit i: objects on layer i; -1 (every bit) hits every layer
    QueryTriggers triggers = QueryTriggers::Collide;
};

class Runtime;

class PhysicsWorld {
public:
    explicit PhysicsWorld(Runtime& runtime) : _runtime(runtime) {}

    void Add(Collider* c);
    void Remove(Collider* c);
    size_t ColliderCount() const { return _colliders.size(); }

    // The nearest hit; false when the ray meets nothing within the query's limits.
    bool Raycast(const Ray& ray, RaycastHit& hit, const RaycastQuery& query = {});
    // Every hit, nearest first.
    std::vector<RaycastHit> RaycastAll(const Ray& ray, const RaycastQuery& query = {});

    // Takes up every collider's current placement now.
    void SyncTransforms();

private:
    void SyncIfDue();
    bool Accepts(const Collider& c, const RaycastQuery& q) const;

    Runtime& _runtime;
    std::vector<Ref<Collider>> _colliders;
    std::vector<Bounds> _bounds;
    Bvh _tree;
    bool _rebuild = true;
    int64_t _syncedFrame = -1;
};

}  // namespace tw
