// Engine.Object, Engine.SceneObject, Engine.Component, Engine.Behaviour, Engine.Transform.
// Child indices count from 0, as in the engine.
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/SceneFile.h"
#include "engine/core/SceneObject.h"
#include "engine/lua/EngineModuleParts.h"
#include "engine/lua/EngineValues.h"
#include "engine/lua/LuaBinder.h"
#include "engine/core/Reflection.h"

namespace tw::enginelua {

// A component kind as a script names it: a class table (Engine.UI.Image, M_Component.UIElements)
// or the registered type name, full or simple ("M_Component.UIElements", "Image").
struct ComponentKind {
    const LuaClassInfo* cls = nullptr;
    std::string name;  // the class's Lua name when given by class table
};

}  // namespace tw::enginelua

namespace tw {
template <>
struct LuaConvert<enginelua::ComponentKind> {
    static void Push(lua_State* L, const enginelua::ComponentKind& k) { lua_pushlstring(L, k.name.data(), k.name.size()); }
    static LuaRead Read(lua_State* L, int i, enginelua::ComponentKind& out) {
        if (lua_type(L, i) == LUA_TSTRING) {
            out = {nullptr, lua_tostring(L, i)};
            return LuaRead::Ok;
        }
        if (const LuaClassInfo* cls = LuaClassOfTable(L, i)) {
            out = {cls, cls->name};
            return LuaRead::Ok;
        }
        return LuaRead::WrongType;
    }
    static int MatchCost(lua_State* L, int i) {
        return lua_type(L, i) == LUA_TSTRING || lua_istable(L, i) ? 0 : -1;
    }
    static std::string Expected(lua_State*) { return "component class or type name"; }
};
}  // namespace tw

namespace tw::enginelua {

namespace {

// Whether the component is of the kind: by class, it is an object of the class's C++ type; by name, its type or one of its registered bases has that name.
bool IsKind(Component& c, const ComponentKind& kind) {
    if (!c.IsAlive()) return false;
    if (kind.cls) return kind.cls->fromObject && kind.cls->fromObject(&c);
    if (c.TypeName() == kind.name || c.SimpleName() == kind.name) return true;
    return TypeRegistry::Instance().IsA(c.TypeName(), kind.name);
}

Component* FindComponent(const SceneObject& o, const ComponentKind& kind) {
    // An exact type first, so "Transform" finds the transform itself before a subclass elsewhere.
    if (!kind.cls)
        if (Component* exact = o.GetComponentByName(kind.name)) return exact;
    for (auto& c : o.Components())
        if (IsKind(*c, kind)) return c.get();
    return nullptr;
}

// The registered type a kind makes: the class's Lua name, else its last segment ("Engine.UI.Image"
// -> "Image").
Component* AddComponentOfKind(SceneObject& o, const ComponentKind& kind) {
    const TypeRegistry& types = TypeRegistry::Instance();
    std::string name = kind.name;
    if (kind.cls && !types.Find(name)) name = name.substr(name.rfind('.') + 1);
    const TypeInfo* info = types.Find(name);
    if (!info) throw std::runtime_error("no component kind '" + kind.name + "' is registered");
    if (!info->factory)
        throw std::runtime_error("'" + info->name + "' is an abstract kind; add one of its concrete kinds");
    return o.AddComponent(info->factory());
}

std::vector<SceneObject*> ChildrenOf(const SceneObject& o) {
    std::vector<SceneObject*> out;
    out.reserve(o.ChildCount());
    for (auto& child : o.Children())
        if (child->IsAlive()) out.push_back(child.get());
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
        // By class table or registered type name, full ("M_Component.UIElements") or simple
        // ("UIElements"); a derived kind counts (GetComponent(Engine.UI.Graphic) finds an Image).
        .Method("GetComponent", &FindComponent)
        .Method("GetComponents",
                [](const SceneObject& o, const std::optional<ComponentKind>& kind) {
                    std::vector<Component*> out;
                    for (auto& c : o.Components())
                        if (c->IsAlive() && (!kind || IsKind(*c, *kind))) out.push_back(c.get());
                    return out;
                })
        // Adds a new component of the kind (a class table or a registered type name) and returns it.
        .Method("AddComponent", &AddComponentOfKind)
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
        .Method("GetComponent",
                [](const Component& c, const ComponentKind& kind) -> Component* {
                    return c.Owner() ? FindComponent(*c.Owner(), kind) : nullptr;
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
