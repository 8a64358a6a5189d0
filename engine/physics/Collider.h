#pragma once
// Collider: a shape on a scene object that ray casts can hit. It moves with its object (position,
// rotation and scale through the parent chain) and takes its layer from the object. Colliders
// join their runtime's physics world while enabled on an active object.
#include <limits>

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/maths/Ray.h"

namespace tw {

class Collider;

struct RaycastHit {
    Collider* collider = nullptr;
    SceneObject* object = nullptr;  // the collider's object
    Vector3 point;
    Vector3 normal;  // unit length, facing the ray
    float distance = 0;
};

class Collider : public Behaviour {
public:
    static constexpr const char* kTypeName = "Collider";
    std::string TypeName() const override { return kTypeName; }

    Vector3 center;          // in the object's local space
    bool isTrigger = false;  // hit by ray casts unless the cast ignores triggers

    int Layer() const;
    // World-space bounds of the shape as the object is placed now.
    virtual Bounds WorldBounds() const = 0;
    // The first point where the ray enters the shape within maxDistance. A ray that starts
    // inside the shape does not hit it.
    virtual bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const = 0;

    static void Reflect(TypeBuilder<Collider>& t) {
        t.Field("center", &Collider::center).Field("isTrigger", &Collider::isTrigger);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    // Fills a hit at that distance along the ray with the given (not yet unit) normal.
    void FinishHit(const Ray& ray, float distance, Vector3 normal, RaycastHit& hit) const;

private:
    Runtime* _joined = nullptr;
};

}  // namespace tw
