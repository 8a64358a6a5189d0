/*
 * Enters Collider and its three shapes in the type registry, each under its kTypeName with its
 * parent's name, so that Collider hangs under Behaviour and the shapes under Collider.
 */
#include "engine/physics/PhysicsTypes.h"

#include "engine/core/Reflection.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"

namespace tw {

void RegisterPhysicsTypes() {
    auto& r = TypeRegistry::Instance();
    r.Register<Collider>(Collider::kTypeName, "Behaviour");
    r.Register<BoxCollider>(BoxCollider::kTypeName, Collider::kTypeName);
    r.Register<SphereCollider>(SphereCollider::kTypeName, Collider::kTypeName);
    r.Register<CapsuleCollider>(CapsuleCollider::kTypeName, Collider::kTypeName);
}

}  // namespace tw
