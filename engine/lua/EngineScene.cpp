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
    // Null when the script gave a name. IsKind, FindComponent and AddComponentOfKind branch on
    // this pointer, so it decides whether matching goes by C++ type or by registered name.
    const LuaClassInfo* cls = nullptr;
    // Otherwise the string just as the script passed it. It is also what the error for an
    // unregistered kind quotes.
    std::string name;  // the class's Lua name when given by class table
};

}  // namespace tw::enginelua

namespace tw {
// This specialization has to stand before RegisterScene, whose bindings take a ComponentKind: C++
// doesn't allow a template to be specialized after it has already been instantiated for that type.
// That is why the enginelua namespace is closed and opened again around it.
template <>
struct LuaConvert<enginelua::ComponentKind> {
    // Only the name goes out, so a kind that came from a class table would read back as a kind
    // given by name, with a null cls.
    static void Push(lua_State* L, const enginelua::ComponentKind& k) { lua_pushlstring(L, k.name.data(), k.name.size()); }
    // Takes a string or a class table and fills out only on success; on WrongType it is left
    // untouched.
    static LuaRead Read(lua_State* L, int i, enginelua::ComponentKind& out) {
        // Tests the exact Lua type, because lua_isstring also accepts numbers: GetComponent(5)
        // must not turn into a search for a type named "5". It also means lua_tostring below has
        // nothing to convert on the stack.
        if (lua_type(L, i) == LUA_TSTRING) {
            out = {nullptr, lua_tostring(L, i)};
            return LuaRead::Ok;
        }
        // A plain table that belongs to no bound class gives null here and falls through to
        // WrongType.
        if (const LuaClassInfo* cls = LuaClassOfTable(L, i)) {
            out = {cls, cls->name};
            return LuaRead::Ok;
        }
        return LuaRead::WrongType;
    }
    // Looser than Read: any table gets 0, whether or not it is a class table, and anything that is
    // neither string nor table gets -1. A table of no class therefore passes here and is turned
    // down only by Read.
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
    // Destroyed components match no kind, which lets FindComponent loop over the components
    // without a check of its own.
    if (!c.IsAlive()) return false;
    // The class path never looks at type names. A class without a fromObject conversion matches
    // nothing, since there is no way to test the object's C++ type.
    if (kind.cls) return kind.cls->fromObject && kind.cls->fromObject(&c);
    // Both spellings are compared, so a component registered as "M_Component.UIElements" is also
    // found as "UIElements".
    if (c.TypeName() == kind.name || c.SimpleName() == kind.name) return true;
    // Neither name is equal, so ask the registry whether the asked name is among the type's bases;
    // this is how a base's name finds a derived component.
    return TypeRegistry::Instance().IsA(c.TypeName(), kind.name);
}

// A name is searched in two passes, the exact type and then anything derived from it; a class
// table goes straight to the second. There the order of the components decides: asked for
// Engine.UI.Graphic, an object gives the first live component that is a Graphic of any sort. Null,
// which means nil to the script, is the normal answer when nothing fits, not an error.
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
    // The full name is tried first and shortened only if it isn't registered. For
    // "Engine.UI.Image" the last dot is at index 9, so substr(10) leaves "Image". Without a dot
    // rfind returns npos, npos + 1 wraps to 0 and the whole name stays. A name given as a string
    // is never shortened; it must be found as written.
    if (kind.cls && !types.Find(name)) name = name.substr(name.rfind('.') + 1);
    const TypeInfo* info = types.Find(name);
    // Quotes kind.name rather than the shortened name, so the message shows what the script asked
    // for.
    if (!info) throw std::runtime_error("no component kind '" + kind.name + "' is registered");
    // An entry without a factory can be matched by GetComponent but not created. Both checks throw
    // before AddComponent is reached, so a failed call leaves the object as it was.
    if (!info->factory)
        throw std::runtime_error("'" + info->name + "' is an abstract kind; add one of its concrete kinds");
    // The new component goes straight from the factory to the object, and the pointer AddComponent
    // returns is what the script receives.
    return o.AddComponent(info->factory());
}

// Returns a fresh list of plain pointers, so a script can destroy or move children while it walks
// the list without disturbing the walk. The pointers own nothing; the objects stay with their
// parent.
std::vector<SceneObject*> ChildrenOf(const SceneObject& o) {
    std::vector<SceneObject*> out;
    // Only a capacity: the result is shorter when some children are no longer alive.
    out.reserve(o.ChildCount());
    for (auto& child : o.Children())
        if (child->IsAlive()) out.push_back(child.get());
    return out;
}

// The sign is tested before the cast because -1 as a size_t would become the largest index there
// is. The upper end is left to SceneObject::Child.
SceneObject* ChildAt(const SceneObject& o, int index) {
    return index < 0 ? nullptr : o.Child(static_cast<size_t>(index));
}

// For calls that can't do anything useful without a runtime, such as making an object in the
// active scene or finding one by path. The exception tells the script why, where a null pointer
// would be dereferenced.
Runtime& Running() {
    Runtime* runtime = Runtime::Current();
    if (!runtime) throw std::runtime_error("no runtime is running");
    return *runtime;
}

}  // namespace

// Each class is bound after the base it names: Object, then SceneObject and Component, then
// Behaviour and Transform. GetInstanceID hands the id over as a double, which holds whole numbers
// exactly up to 2^53.
void RegisterScene(LuaBinder& bind) {
    bind.Class<Object>("Engine.Object",
                       "The base of scene objects, components and assets: a name and an identity; a "
                       "destroyed one equals nil")
        .Property("name", &Object::Name, &Object::SetName, "The object's name")
        .Property("typeName", &Object::TypeName,
                  "The registered type name (\"M_Component.UIElements\", \"Image\")")
        .Method(
            "GetInstanceID", [](const Object& o) { return static_cast<double>(o.InstanceId()); },
            "A number unique to this object in the run")
        // Destroy: at the end of the frame; DestroyImmediate: now. Nil is ignored.
        .StaticMethod("Destroy", [](Object* o) { Destroy(o); },
                      {"Destroys the object at the end of the frame (nil is ignored)", {"object"}})
        .StaticMethod("DestroyImmediate", [](Object* o) { DestroyImmediate(o); },
                      {"Destroys the object now (nil is ignored)", {"object"}});

    // Assigning parent always passes true for keeping the world place. A script that wants the
    // local values kept instead has to call SetParent(p, false). Parameters of type ComponentKind
    // are read by the LuaConvert specialization above, so a string and a class table reach the
    // same functions.
    bind.Class<SceneObject, Object>("Engine.SceneObject",
                                    "An object of the scene tree with its transform, components and children")
        // Engine.SceneObject(name): a new root object of the active scene.
        .Factory([](const std::string& name) { return Running().ActiveScene().CreateObject(name); },
                 {"A new root object of the active scene", {"name"}})
        .Property("active", &SceneObject::ActiveSelf, &SceneObject::SetActive, "Its own active switch")
        .Property("activeSelf", &SceneObject::ActiveSelf, "Its own active switch, whatever its parents' are")
        .Property("activeInHierarchy", &SceneObject::ActiveInHierarchy,
                  "True when it and every parent are active")
        .Method("SetActive", &SceneObject::SetActive, {"Switches the object on or off", {"active"}})
        .Property("layer", &SceneObject::Layer, &SceneObject::SetLayer,
                  "The layer number cameras and ray casts filter by")
        .Property("transform", &SceneObject::GetTransform, "Its transform (a RectTransform for UI objects)")
        .Property(
            "parent", &SceneObject::Parent, [](SceneObject& o, SceneObject* p) { o.SetParent(p, true); },
            "The parent object, nil for a root; setting it keeps the world place")
        // keepWorld: nil or absent keeps the world place (true).
        .Method("SetParent",
                [](SceneObject& o, SceneObject* p, bool keepWorld) { o.SetParent(p, keepWorld); },
                LuaOptional(true),
                {"Moves it under parent (nil: a root); keepWorld (true unless false) keeps its world place",
                 {"parent", "keepWorld"}})
        .Property(
            "childCount", [](const SceneObject& o) { return static_cast<int>(o.ChildCount()); },
            "The number of children")
        .Property("children", &ChildrenOf, "A list of its live children, in order")
        .Method("GetChild", &ChildAt, {"The child at index, counting from 0; nil outside", {"index"}})
        .Method("Find", &SceneObject::Find,
                {"The descendant at a name or \"a/b\" path below it, or nil", {"path"}})
        .Property("path", &SceneObject::Path, "Its \"/\" path from its root")
        // By class table or registered type name, full ("M_Component.UIElements") or simple
        // ("UIElements"); a derived kind counts (GetComponent(Engine.UI.Graphic) finds an Image).
        .Method(
            "GetComponent", &FindComponent,
            {"Its first component of the kind (a class table or a type name; derived kinds count), or nil",
             {"kind"}})
        .Method("GetComponents",
                [](const SceneObject& o, const std::optional<ComponentKind>& kind) {
                    // Collected into a new list, so the script may add or destroy components while
                    // it goes through the result.
                    std::vector<Component*> out;
                    // Live components only, in the object's order. The kind is dereferenced only
                    // after the test that one was given; without it every live component is taken.
                    for (auto& c : o.Components())
                        if (c->IsAlive() && (!kind || IsKind(*c, *kind))) out.push_back(c.get());
                    return out;
                },
                {"Its components of the kind, or all of them without one", {"kind"}})
        // Adds a new component of the kind (a class table or a registered type name) and returns it.
        .Method("AddComponent", &AddComponentOfKind,
                {"Adds a new component of the kind and returns it", {"kind"}})
        .Method("CreateChild",
                [](SceneObject& o, std::string name) { return o.CreateChild(std::move(name)); },
                {"A new child object with that name", {"name"}})
        // The first active object of that name (or "/" path from a root) in the loaded scenes.
        .StaticMethod(
            "Find", [](const std::string& path) { return Running().FindObject(path); },
            {"The first active object of that name or \"/\" path in the loaded scenes, or nil", {"path"}})
        // A copy of the object under parent (nil: a root of the active scene), named "<name>(Clone)".
        .StaticMethod(
            "Instantiate",
            [](const SceneObject& original, SceneObject* parent) { return Instantiate(original, parent); },
            {"A copy of the object under parent (nil: a root of the active scene), named \"<name>(Clone)\"",
             {"original", "parent"}});

    // Binds name again over the one from Object, this time with a getter only: a component shows
    // its scene object's name, so the script renames the scene object instead. A component without
    // an owner falls back to its own name.
    bind.Class<Component, Object>("Engine.Component", "A part attached to a scene object")
        .Property(
            "name", [](const Component& c) { return c.Owner() ? c.Owner()->Name() : c.Name(); },
            "Its scene object's name")
        .Property("sceneObject", &Component::Owner, "The scene object it is attached to")
        .Property("transform", &Component::GetTransform, "Its scene object's transform")
        .Property("isActiveAndEnabled", &Component::IsActiveAndEnabled,
                  "True when its object is active in the hierarchy and it is enabled")
        .Method("GetComponent",
                [](const Component& c, const ComponentKind& kind) -> Component* {
                    // The search runs over the owner's components, this one included, so asking
                    // for a component's own kind can return the component itself. Without an owner
                    // there is nothing to search and the script gets nil.
                    return c.Owner() ? FindComponent(*c.Owner(), kind) : nullptr;
                },
                {"The first component of the kind on the same scene object, or nil", {"kind"}});

    // Writing enabled goes through SetEnabled and not straight to a stored flag, so whatever the
    // setter does also happens for changes made by scripts.
    bind.Class<Behaviour, Component>("Engine.Behaviour", "A component that can be switched on and off")
        .Property("enabled", &Behaviour::enabled, &Behaviour::SetEnabled,
                  "Whether it gets its per-frame calls");

    // The three local values are bound directly to the members. The world values and the angles go
    // through getter and setter pairs, because they have to be converted to and from the local
    // ones. lossyScale has no setter and can only be read. As on SceneObject, assigning parent
    // keeps the world place and SetParent lets the script choose.
    bind.Class<Transform, Component>(
            "Engine.Transform", "Position, rotation and scale of a scene object, and its place in the tree")
        .Field("localPosition", &Transform::localPosition, "Position relative to the parent")
        .Field("localRotation", &Transform::localRotation, "Rotation relative to the parent")
        .Field("localScale", &Transform::localScale, "Scale relative to the parent")
        .Property("position", &Transform::Position, &Transform::SetPosition, "World position")
        .Property("rotation", &Transform::Rotation, &Transform::SetRotation, "World rotation")
        .Property("eulerAngles", &Transform::EulerAngles, &Transform::SetEulerAngles,
                  "World rotation as angles in degrees")
        .Property("localEulerAngles", &Transform::LocalEulerAngles, &Transform::SetLocalEulerAngles,
                  "Rotation relative to the parent, in degrees")
        .Property("lossyScale", &Transform::LossyScale, "World scale (approximate under rotated parents)")
        .Property(
            "parent", &Transform::Parent, [](Transform& t, Transform* p) { t.SetParent(p, true); },
            "The parent's transform, nil for a root; setting it keeps the world place")
        .Method("SetParent", [](Transform& t, Transform* p, bool keepWorld) { t.SetParent(p, keepWorld); },
                LuaOptional(true),
                {"Moves it under parent (nil: a root); keepWorld (true unless false) keeps its world place",
                 {"parent", "keepWorld"}})
        .Property(
            "childCount", [](const Transform& t) { return static_cast<int>(t.ChildCount()); },
            "The number of children")
        .Method("GetChild",
                [](const Transform& t, int index) -> Transform* {
                    // The same guard as in ChildAt: a negative index has to be caught while it is
                    // still signed, before the cast makes it huge.
                    return index < 0 ? nullptr : t.GetChild(static_cast<size_t>(index));
                },
                {"The child's transform at index, counting from 0; nil outside", {"index"}})
        .Method("Find", &Transform::Find,
                {"The descendant's transform at a name or \"a/b\" path, or nil", {"path"}})
        .Method("Translate", &Transform::Translate, {"Adds the offset to its local position", {"offset"}})
        .Method("TransformPoint", &Transform::TransformPoint, {"A local point in world space", {"point"}})
        .Method("InverseTransformPoint", &Transform::InverseTransformPoint,
                {"A world point in local space", {"point"}});
}

}  // namespace tw::enginelua
