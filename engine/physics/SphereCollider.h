#pragma once
// SphereCollider: a sphere of `radius` around `center`; the radius grows with the largest scale
// of its object's axes.
#include "engine/physics/Collider.h"

namespace tw {

class SphereCollider : public Collider {
public:
    static constexpr const char* kTypeName = "SphereCollider";
    std::string TypeName() const override { return kTypeName; }

    float radius = 0.5f;

    Bounds WorldBounds() const override;
    bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const override;

    static void Reflect(TypeBuilder<SphereCollider>& t) { t.Field("radius", &SphereCollider::radius); }

private:
    void World(Vector3& c, float& r) const;
};

}  // namespace tw
