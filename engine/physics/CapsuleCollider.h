#pragma once
// CapsuleCollider: a cylinder capped by two half spheres, `height` long from end to end along the
// local axis `direction` (0 = x, 1 = y, 2 = z). The height scales with that axis of the object,
// the radius with the larger of the other two.
#include "engine/physics/Collider.h"

namespace tw {

class CapsuleCollider : public Collider {
public:
    static constexpr const char* kTypeName = "CapsuleCollider";
    std::string TypeName() const override { return kTypeName; }

    float radius = 0.5f;
    float height = 2;
    int direction = 1;

    Bounds WorldBounds() const override;
    bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const override;

    static void Reflect(TypeBuilder<CapsuleCollider>& t) {
        t.Field("radius", &CapsuleCollider::radius)
            .Field("height", &CapsuleCollider::height)
            .Field("direction", &CapsuleCollider::direction);
    }

private:
    // The world segment between the centres of the two caps, and the world radius.
    void World(Vector3& a, Vector3& b, float& r) const;
};

}  // namespace tw
