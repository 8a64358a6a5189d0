/*
 * Keeps the joined colliders and answers ray casts over them in two stages. A query first syncs if
 * that is due, refilling _bounds from the colliders and building or refitting the tree. The tree
 * then hands back indices into _colliders, so a change to that list must set _rebuild, or the
 * indices would name the wrong colliders.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"

namespace tw {

void PhysicsWorld::Add(Collider* c) {
    for (auto& r : _colliders)
        if (r.Get() == c) return;
    _colliders.emplace_back(c);
    _rebuild = true;
}

void PhysicsWorld::Remove(Collider* c) {
    auto it = std::find_if(_colliders.begin(), _colliders.end(),
                           [c](const Ref<Collider>& r) { return r.Identity() == c; });
    if (it == _colliders.end()) return;
    _colliders.erase(it);
    _rebuild = true;
}

void PhysicsWorld::SyncTransforms() {
    // Colliders destroyed without leaving (their memory is gone) drop out here.
    if (std::erase_if(_colliders, [](const Ref<Collider>& r) { return !r.Get(); })) _rebuild = true;
    _bounds.resize(_colliders.size());
    for (size_t i = 0; i < _colliders.size(); ++i) _bounds[i] = _colliders[i]->WorldBounds();
    if (_rebuild)
        _tree.Build(_bounds);
    else
        _tree.Refit(_bounds);
    _rebuild = false;
    _syncedFrame = _runtime.Time().frameCount;
}

void PhysicsWorld::SyncIfDue() {
    if (_rebuild || _runtime.Time().frameCount != _syncedFrame) SyncTransforms();
}

bool PhysicsWorld::Accepts(const Collider& c, const RaycastQuery& q) const {
    if (q.triggers == QueryTriggers::Ignore && c.isTrigger) return false;
    int layer = c.Layer();
    // A layer outside 0 to 31 has no bit in the mask, so only the full mask takes it. Otherwise
    // the layer's bit is shifted down: layer 8 with mask 256 gives 1 and is accepted.
    if (layer < 0 || layer > 31) return q.layerMask == -1;
    return (static_cast<uint32_t>(q.layerMask) >> layer) & 1u;
}

bool PhysicsWorld::Raycast(const Ray& ray, RaycastHit& hit, const RaycastQuery& query) {
    // Negating the comparison also turns away a NaN distance, while 0 passes.
    if (!(query.maxDistance >= 0)) return false;
    SyncIfDue();
    bool found = false;
    float best = query.maxDistance;
    _tree.Raycast(ray, best, [&](int32_t i) {
        const Collider* c = _colliders[i].Get();
        RaycastHit h;
        // The test fills h rather than hit, so the caller's record changes only for an accepted
        // hit. Each one lowers best, which shortens later tests and prunes the tree.
        if (c && c->IsActiveAndEnabled() && Accepts(*c, query) && c->Raycast(ray, best, h) && h.distance <= best) {
            best = h.distance;
            hit = h;
            found = true;
        }
        return best;
    });
    return found;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Ray& ray, const RaycastQuery& query) {
    std::vector<RaycastHit> hits;
    if (!(query.maxDistance >= 0)) return hits;
    SyncIfDue();
    _tree.Raycast(ray, query.maxDistance, [&](int32_t i) {
        const Collider* c = _colliders[i].Get();
        RaycastHit h;
        if (c && c->IsActiveAndEnabled() && Accepts(*c, query) && c->Raycast(ray, query.maxDistance, h))
            hits.push_back(h);
        // The limit stays the same, so one hit never hides another behind it.
        return query.maxDistance;
    });
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits;
}

}  // namespace tw
