#pragma once
// BoxCollider: a box of `size` around `center`, turned and scaled with its object.
#include "engine/physics/Collider.h"

namespace tw {

class BoxCollider : public Collider {
public:
    static constexpr const char* kTypeName = "BoxCollider";
    std::string TypeName() const override { return kTypeName; }

    Vector3 size{1, 1, 1};

    Bounds WorldBounds() const override;
    bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const override;

    static void Reflect(TypeBuilder<BoxCollider>& t) { t.Field("size", &BoxCollider::size); }
};

}  // namespace tw
