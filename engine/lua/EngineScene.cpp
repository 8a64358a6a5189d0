// Engine.Object, Engine.SceneObject, Engine.Component, Engine.Behaviour, Engine.Transform.
// Child indices count from 0, as in the engine.
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/SceneFile.h"
#include "engine/core/SceneObject.h"
#include "engine/lua/EngineModuleParts.h"
#include "engine/lua/EngineValues.h"
#include "engine/lua/LuaBinder.h"

namespace tw::enginelua {

namespace {

std::vector<SceneObject*> ChildrenOf(const SceneObject& o) {
    std::vector<SceneObject*> out;
    out.reserve(o.ChildCount());
    for (auto& child : o.Children())
        if (child->IsAlive()) out.push_back(child.get());
    return out;
}

std::vector<Component*> ComponentsOf(const SceneObject& o) {
    std::vector<Component*> out;
    for (auto& c : o.Components())
        if (c->IsAlive()) out.push_back(c.get());
    return out;
}

SceneObject* ChildAt(const SceneObject& o, int index) {
    return index < 0 ? nullptr : o.Child(static_cast<size_t>(index));
}

Runtime& Running() {
    Runtime* runtime = Runtime::Current();
    if (!runtime) throw std::runtime_error("no runtime is running");
    return *runtime;
}

}  // namespace

void RegisterScene(LuaBinder& bind) {
    bind.Class<Object>("Engine.Object")
        .Property("name", &Object::Name, &Object::SetName)
        .Property("typeName", &Object::TypeName)
        .Method("GetInstanceID", [](const Object& o) { return static_cast<double>(o.InstanceId()); })
        // Destroy: at the end of the frame; DestroyImmediate: now. Nil is ignored.
        .StaticMethod("Destroy", [](Object* o) { Destroy(o); })
        .StaticMethod("DestroyImmediate", [](Object* o) { DestroyImmediate(o); });

    bind.Class<SceneObject, Object>("Engine.SceneObject")
        // Engine.SceneObject(name): a new root object of the active scene.
        .Factory([](const std::string& name) { return Running().ActiveScene().CreateObject(name); })
        .Property("active", &SceneObject::ActiveSelf, &SceneObject::SetActive)
        .Property("activeSelf", &SceneObject::ActiveSelf)
        .Property("activeInHierarchy", &SceneObject::ActiveInHierarchy)
        .Method("SetActive", &SceneObject::SetActive)
        .Property("layer", &SceneObject::Layer, &SceneObject::SetLayer)
        .Property("transform", &SceneObject::GetTransform)
        .Property("parent", &SceneObject::Parent,
                  [](SceneObject& o, SceneObject* p) { o.SetParent(p, true); })
        // keepWorld: nil or absent keeps the world place (true).
        .Method(
            "SetParent", [](SceneObject& o, SceneObject* p, bool keepWorld) { o.SetParent(p, keepWorld); },
            LuaOptional(true))
        .Property("childCount", [](const SceneObject& o) { return static_cast<int>(o.ChildCount()); })
        .Property("children", &ChildrenOf)
        .Method("GetChild", &ChildAt)
        .Method("Find", &SceneObject::Find)
        .Property("path", &SceneObject::Path)
        // By registered type name, full ("M_Component.UIElements") or simple ("UIElements").
        .Method("GetComponent", &SceneObject::GetComponentByName)
        .Method("GetComponents", &ComponentsOf)
        .Method("CreateChild",
                [](SceneObject& o, std::string name) { return o.CreateChild(std::move(name)); })
        // The first active object of that name (or "/" path from a root) in the loaded scenes.
        .StaticMethod("Find", [](const std::string& path) { return Running().FindObject(path); })
        // A copy of the object under parent (nil: a root of the active scene), named "<name>(Clone)".
        .StaticMethod("Instantiate", [](const SceneObject& original,
                                        SceneObject* parent) { return Instantiate(original, parent); });

    bind.Class<Component, Object>("Engine.Component")
        .Property("name", [](const Component& c) { return c.Owner() ? c.Owner()->Name() : c.Name(); })
        .Property("sceneObject", &Component::Owner)
        .Property("transform", &Component::GetTransform)
        .Property("isActiveAndEnabled", &Component::IsActiveAndEnabled)
        .Method("GetComponent", [](const Component& c, const std::string& typeName) -> Component* {
            return c.Owner() ? c.Owner()->GetComponentByName(typeName) : nullptr;
        });

    bind.Class<Behaviour, Component>("Engine.Behaviour")
        .Property("enabled", &Behaviour::enabled, &Behaviour::SetEnabled);

    bind.Class<Transform, Component>("Engine.Transform")
        .Field("localPosition", &Transform::localPosition)
        .Field("localRotation", &Transform::localRotation)
        .Field("localScale", &Transform::localScale)
        .Property("position", &Transform::Position, &Transform::SetPosition)
        .Property("rotation", &Transform::Rotation, &Transform::SetRotation)
        .Property("eulerAngles", &Transform::EulerAngles, &Transform::SetEulerAngles)
        .Property("localEulerAngles", &Transform::LocalEulerAngles, &Transform::SetLocalEulerAngles)
        .Property("lossyScale", &Transform::LossyScale)
        .Property("parent", &Transform::Parent, [](Transform& t, Transform* p) { t.SetParent(p, true); })
        .Method(
            "SetParent", [](Transform& t, Transform* p, bool keepWorld) { t.SetParent(p, keepWorld); },
            LuaOptional(true))
        .Property("childCount", [](const Transform& t) { return static_cast<int>(t.ChildCount()); })
        .Method("GetChild",
                [](const Transform& t, int index) -> Transform* {
                    return index < 0 ? nullptr : t.GetChild(static_cast<size_t>(index));
                })
        .Method("Find", &Transform::Find)
        .Method("Translate", &Transform::Translate)
        .Method("TransformPoint", &Transform::TransformPoint)
        .Method("InverseTransformPoint", &Transform::InverseTransformPoint);
}

}  // namespace tw::enginelua
