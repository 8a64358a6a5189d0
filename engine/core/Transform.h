#pragma once
// Transform: the placement of a scene object (local position, rotation, scale) and its world
// placement through the parent chain. Hierarchy operations forward to the scene object.
#include "engine/core/Component.h"
#include "engine/maths/Math.h"

namespace tw {

class Transform : public Component {
public:
    std::string TypeName() const override { return "Transform"; }

    Vector3 localPosition;
    Quaternion localRotation;
    Vector3 localScale{1, 1, 1};

    Transform* Parent() const;
    void SetParent(Transform* parent, bool keepWorld = true);
    size_t ChildCount() const;
    Transform* GetChild(size_t index) const;
    // Child by name or "/" path.
    Transform* Find(const std::string& path) const;

    Vector3 Position() const;
    void SetPosition(Vector3 world);
    Quaternion Rotation() const;
    void SetRotation(Quaternion world);
    Vector3 LossyScale() const;
    Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e.x, e.y, e.z)); }
    Vector3 LocalEulerAngles() const { return localRotation.EulerAngles(); }
    void SetLocalEulerAngles(Vector3 e) { localRotation = Quaternion::Euler(e.x, e.y, e.z); }

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    void Translate(Vector3 delta) { localPosition += delta; }

    // Copies the local placement of another transform (used when a transform is replaced).
    virtual void CopyPlacementFrom(const Transform& other);

    // Whether this transform is a UI rectangle (a RectTransform): the layout finds rectangle
    // parents by this flag instead of a type lookup.
    bool IsRect() const { return _isRect; }

protected:
    bool _isRect = false;
};

}  // namespace tw
