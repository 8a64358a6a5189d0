/*
 * Derives world placement on demand by recursing up the parent chain. Nothing is cached, so a
 * changed local value shows in the next world read of this transform and its descendants.
 * Hierarchy calls go through the owning scene object and give null or 0 without one.
 */
#include "engine/core/Transform.h"

#include "engine/core/SceneObject.h"

namespace tw {

Transform* Transform::Parent() const {
    auto* p = Owner() ? Owner()->Parent() : nullptr;
    return p ? p->GetTransform() : nullptr;
}

void Transform::SetParent(Transform* parent, bool keepWorld) {
    if (Owner()) Owner()->SetParent(parent ? parent->Owner() : nullptr, keepWorld);
}

size_t Transform::ChildCount() const {
    return Owner() ? Owner()->ChildCount() : 0;
}

Transform* Transform::GetChild(size_t index) const {
    auto* c = Owner() ? Owner()->Child(index) : nullptr;
    return c ? c->GetTransform() : nullptr;
}

Transform* Transform::Find(const std::string& path) const {
    auto* o = Owner() ? Owner()->Find(path) : nullptr;
    return o ? o->GetTransform() : nullptr;
}

Vector3 Transform::Position() const {
    const Transform* p = Parent();
    return p ? p->TransformPoint(localPosition) : localPosition;
}

void Transform::SetPosition(Vector3 world) {
    const Transform* p = Parent();
    localPosition = p ? p->InverseTransformPoint(world) : world;
}

Quaternion Transform::Rotation() const {
    const Transform* p = Parent();
    return p ? p->Rotation() * localRotation : localRotation;
}

void Transform::SetRotation(Quaternion world) {
    const Transform* p = Parent();
    localRotation = p ? p->Rotation().Inverse() * world : world;
}

// Multiplies per axis and ignores rotation: under a parent scaled (2,1,1), an unscaled child
// turned 90 degrees about z still reports (2,1,1).
Vector3 Transform::LossyScale() const {
    const Transform* p = Parent();
    return p ? Vector3::Scale(p->LossyScale(), localScale) : localScale;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    Vector3 p = localPosition + localRotation * Vector3::Scale(localScale, local);
    const Transform* parent = Parent();
    return parent ? parent->TransformPoint(p) : p;
}

// Undoes TransformPoint from the root down: with no parent, position (10,0,0), scale 2 and no
// rotation, (12,0,0) becomes (2,0,0), then (1,0,0).
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    const Transform* p = Parent();
    Vector3 inParent = p ? p->InverseTransformPoint(world) : world;
    Vector3 v = localRotation.Inverse() * (inParent - localPosition);
    // An axis scaled to 0 has lost its coordinate, so it gives 0 instead of infinity or NaN.
    auto safe = [](float a, float s) { return s == 0 ? 0 : a / s; };
    return {safe(v.x, localScale.x), safe(v.y, localScale.y), safe(v.z, localScale.z)};
}

// Copies local values only, so the world placement matches only under an equally placed parent.
void Transform::CopyPlacementFrom(const Transform& other) {
    localPosition = other.localPosition;
    localRotation = other.localRotation;
    localScale = other.localScale;
}

}  // namespace tw
