#pragma once
// SceneObject: a node of the scene graph with a name, an own active flag, a layer, ordered
// children and components. Every object has exactly one Transform (or a subclass such as
// RectTransform), always its first component. Ownership: a scene owns its root objects, an
// object its children and components; an object outside every scene (a template) is owned by
// whoever created it (an asset, a test).
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/maths/Math.h"
#include "engine/core/Object.h"

namespace tw {

class Component;
class Transform;
class Scene;
class Runtime;

bool ComponentAlive(const Component* c);

class SceneObject : public Object {
public:
    explicit SceneObject(std::string name = "Object");
    ~SceneObject() override;

    std::string TypeName() const override { return "SceneObject"; }

    // --- hierarchy
    SceneObject* Parent() const { return _parent; }
    Scene* GetScene() const { return _scene; }
    size_t ChildCount() const { return _children.size(); }
    SceneObject* Child(size_t index) const {
        return index < _children.size() ? _children[index].get() : nullptr;
    }
    const std::vector<std::unique_ptr<SceneObject>>& Children() const { return _children; }
    // Creates a new child at the end.
    SceneObject* CreateChild(std::string name);
    // Takes ownership of a detached object and appends it as the last child.
    SceneObject* AddChild(std::unique_ptr<SceneObject> child, bool keepWorld = false);
    // Moves this object under newParent (ownership moves with it). A null parent makes it a
    // root of its own scene (or of the active scene when it has none). keepWorld keeps the
    // world placement; otherwise the local placement is kept.
    void SetParent(SceneObject* newParent, bool keepWorld = true);
    // Takes this object out of its parent or scene and returns ownership to the caller.
    std::unique_ptr<SceneObject> Detach();
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling() { SetSiblingIndex(static_cast<int>(SiblingCount()) - 1); }
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    // Child by name, or by a "/" path of names ("Panel/Button"); first match in order.
    SceneObject* Find(const std::string& path) const;
    bool IsChildOf(const SceneObject* ancestor) const;
    // "Root/Panel/Button"
    std::string Path() const;

    // --- activity
    bool ActiveSelf() const { return _activeSelf; }
    // Own flag and every ancestor's; kept as a flag, updated when activation or the parent changes.
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);
    // In a loaded scene (components get notifications while active).
    bool IsLive() const;

    int Layer() const { return _layer; }
    void SetLayer(int layer) { _layer = layer; }

    // --- components
    Transform* GetTransform() const { return _transform; }
    template <class T, class... A>
    T* AddComponent(A&&... args) {
        auto c = std::make_unique<T>(std::forward<A>(args)...);
        T* raw = c.get();
        if constexpr (std::is_base_of_v<Transform, T>) {
            ReplaceTransform(std::move(c));
        } else {
            AttachComponent(std::move(c));
        }
        return raw;
    }
    // Takes ownership of a component made elsewhere (a factory of the reflection table).
    Component* AddComponent(std::unique_ptr<Component> component);
    template <class T>
    T* GetComponent() const {
        for (auto& c : _components)
            if (auto t = dynamic_cast<T*>(c.get()); t && ComponentAlive(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : _components)
            if (auto t = dynamic_cast<T*>(c.get()); t && ComponentAlive(c.get())) out.push_back(t);
        return out;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (includeInactive || ActiveInHierarchy())
            if (auto t = GetComponent<T>()) return t;
        for (auto& ch : _children)
            if (auto t = ch->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }
    // By exact registered type name, full ("M_Component.UIElements") or simple ("UIElements").
    Component* GetComponentByName(const std::string& typeName) const;
    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

    // Every alive scene object of the process: in scenes, inactive, and templates.
    static std::vector<SceneObject*> AllObjects();

    // Re-evaluates notifications after a change of scene, parent or active flag (internal).
    void RefreshActivation();
    // Sets the own active flag without notifications, for objects being built (loaders, copies).
    void _activeSelfForLoad(bool active) {
        _activeSelf = active;
        PropagateFlags();
    }

protected:
    void DestroyNow() override;

private:
    friend class Scene;
    friend class Component;
    friend class Runtime;

    void AttachComponent(std::unique_ptr<Component> c);
    // Creation and enabling of a component just attached, when this object is active and live.
    void Notify(Component* added);
    // Live, active in the hierarchy and not being destroyed: components get their hooks.
    bool Switchable() const;
    // Creation and enable hooks of one component, as far as they are due.
    void SwitchOn(Component* c);
    // Stops its routines and runs its disable hook when it was enabled.
    void SwitchOff(Component* c, Runtime* rt);
    void ReplaceTransform(std::unique_ptr<Transform> t);
    void SetSceneRecursive(Scene* scene);
    // Sets the local placement that gives this world placement under the current parent.
    void PlaceInWorld(Vector3 position, Quaternion rotation, Vector3 scale);
    size_t SiblingCount() const;
    std::vector<std::unique_ptr<SceneObject>>* OwnerList() const;
    void MarkTreeDestroyed();
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (includeInactive || ActiveInHierarchy())
            for (auto t : GetComponents<T>()) out.push_back(t);
        for (auto& ch : _children) ch->CollectInChildren(out, includeInactive);
    }
    void DisableTree();
    void DestroyHooksTree();
    // RefreshActivation's work on this object alone; true when its children are to follow.
    bool RefreshOwn(std::vector<Ref<Component>>& comps, Runtime* rt);
    // Releases the subtree below this object, deepest first (destruction).
    void DestroyChildren();
    // This object or an ancestor is being destroyed: no creation or enabling any more.
    bool Dying() const { return _dying; }
    // Recomputes the cached hierarchy flags from the parent's; true when they changed.
    bool UpdateOwnFlags();
    // The same for this object and, as far as they change, its descendants (no notifications).
    void PropagateFlags();
    // Tells the runtime of this object's scene that the per-hook lists may have changed.
    void TouchHooks() const;

    SceneObject* _parent = nullptr;
    Scene* _scene = nullptr;
    bool _activeSelf = true;
    bool _destroying = false;
    // Cached: active here and in every ancestor; this object or an ancestor is being destroyed;
    // live (in a loaded scene) at the last activation refresh.
    bool _activeInHierarchy = true;
    bool _dying = false;
    bool _live = false;
    int _layer = 0;
    Transform* _transform = nullptr;
    std::vector<std::unique_ptr<SceneObject>> _children;
    std::vector<std::unique_ptr<Component>> _components;
};

}  // namespace tw

#include "engine/core/Transform.h"
