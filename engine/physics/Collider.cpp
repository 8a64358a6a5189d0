/*
 * Puts a collider into its runtime's PhysicsWorld on enable, takes it out on disable or destroy,
 * and completes the hit records of the shapes.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsWorld.h"

namespace tw {

int Collider::Layer() const {
    return Owner() ? Owner()->Layer() : 0;
}

void Collider::OnEnable() {
    if (Runtime* rt = GetRuntime()) {
        rt->Service<PhysicsWorld>().Add(this);
        _joined = rt;
    }
}

// Leaves the runtime recorded on joining; clearing _joined makes a repeated call, as from
// OnDestroy, do nothing.
void Collider::OnDisable() {
    if (_joined) _joined->Service<PhysicsWorld>().Remove(this);
    _joined = nullptr;
}

void Collider::OnDestroy() {
    OnDisable();
}

void Collider::FinishHit(const Ray& ray, float distance, Vector3 normal, RaycastHit& hit) const {
    hit.collider = const_cast<Collider*>(this);
    hit.object = Owner();
    hit.distance = distance;
    hit.point = ray.GetPoint(distance);
    hit.normal = normal.Normalized();
}

}  // namespace tw
