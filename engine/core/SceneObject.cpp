#include "engine/core/SceneObject.h"

#include <algorithm>
#include <array>
#include <span>
#include <unordered_set>

#include "engine/core/Component.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/platform/Log.h"

namespace tw {

namespace {
// Every alive scene object; main thread only.
std::unordered_set<SceneObject*>& Registry() {
    static std::unordered_set<SceneObject*> all;
    return all;
}

// An object of a tree walk with the parent it had when it was queued: one that a hook moved to
// another parent meanwhile is skipped.
struct Queued {
    Ref<SceneObject> object;
    SceneObject* parent;
};

// Visits root's tree depth first, each object before its children, without recursion: a chain
// thousands deep costs what as many siblings cost. visit(object) says whether the children follow;
// they are taken after the visit, so hooks that run in it may add, move and destroy anything.
template <class Visit>
void WalkTree(SceneObject* root, Visit&& visit) {
    if (!visit(root) || root->Children().empty()) return;
    std::vector<Queued> pending;
    auto queueChildren = [&pending](SceneObject* parent) {
        const auto& kids = parent->Children();
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) pending.push_back({Ref<SceneObject>(it->get()), parent});
    };
    queueChildren(root);
    while (!pending.empty()) {
        Queued next = std::move(pending.back());
        pending.pop_back();
        SceneObject* object = next.object.Get();
        if (object && object->Parent() == next.parent && visit(object)) queueChildren(object);
    }
}

std::vector<std::string> SplitPath(const std::string& path) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        if (slash == std::string::npos) slash = path.size();
        if (slash > start) parts.push_back(path.substr(start, slash - start));
        start = slash + 1;
    }
    return parts;
}
}  // namespace

bool ComponentAlive(const Component* c) {
    return c && c->IsAlive();
}

SceneObject::SceneObject(std::string name) : Object(std::move(name)) {
    auto t = std::make_unique<Transform>();
    t->_owner = this;
    _transform = t.get();
    _components.push_back(std::move(t));
    Registry().insert(this);
}

SceneObject::~SceneObject() {
    Registry().erase(this);
    // Children and components go first, while this object is still a valid owner.
    DestroyChildren();
    _components.clear();
}

void SceneObject::DestroyChildren() {
    bool grandchildren = false;
    for (auto& ch : _children) grandchildren = grandchildren || (ch && !ch->_children.empty());
    if (!grandchildren) {
        _children.clear();
        return;
    }
    // Deepest first, in order, as nested destructors would, but without recursion: each object is
    // released once its children are (its own destructor then finds nothing left to walk).
    struct Level {
        SceneObject* object;
        size_t next;
    };
    std::vector<Level> path{{this, 0}};
    while (!path.empty()) {
        SceneObject* at = path.back().object;
        size_t index = path.back().next;
        if (index >= at->_children.size()) {
            path.pop_back();
            if (!path.empty()) path.back().object->_children[path.back().next++].reset();
            continue;
        }
        SceneObject* ch = at->_children[index].get();
        if (ch && !ch->_children.empty()) {
            path.push_back({ch, 0});
        } else {
            at->_children[index].reset();
            ++path.back().next;
        }
    }
    _children.clear();
}

std::vector<SceneObject*> SceneObject::AllObjects() {
    std::vector<SceneObject*> out;
    for (auto* o : Registry())
        if (o->IsAlive()) out.push_back(o);
    std::sort(out.begin(), out.end(),
              [](SceneObject* a, SceneObject* b) { return a->InstanceId() < b->InstanceId(); });
    return out;
}

SceneObject* SceneObject::CreateChild(std::string name) {
    return AddChild(std::make_unique<SceneObject>(std::move(name)));
}

SceneObject* SceneObject::AddChild(std::unique_ptr<SceneObject> child, bool keepWorld) {
    if (!child) return nullptr;
    SceneObject* raw = child.get();
    // A detached object's local placement is its world placement.
    Vector3 pos = raw->_transform->localPosition;
    Quaternion rot = raw->_transform->localRotation;
    Vector3 scale = raw->_transform->localScale;
    raw->_parent = this;
    raw->SetSceneRecursive(_scene);
    if (_scene && _scene->_runtime) _scene->_runtime->TreeChanged();
    _children.push_back(std::move(child));
    if (keepWorld) raw->PlaceInWorld(pos, rot, scale);
    raw->RefreshActivation();
    return raw;
}

std::vector<std::unique_ptr<SceneObject>>* SceneObject::OwnerList() const {
    if (_parent) return &_parent->_children;
    if (_scene) return &_scene->_roots;
    return nullptr;
}

size_t SceneObject::SiblingCount() const {
    auto* list = OwnerList();
    return list ? list->size() : 1;
}

int SceneObject::SiblingIndex() const {
    auto* list = OwnerList();
    if (!list) return 0;
    for (size_t i = 0; i < list->size(); ++i)
        if ((*list)[i].get() == this) return static_cast<int>(i);
    return 0;
}

void SceneObject::SetSiblingIndex(int index) {
    auto* list = OwnerList();
    if (!list || list->empty()) return;
    TouchHooks();
    int from = SiblingIndex();
    int to = std::clamp(index, 0, static_cast<int>(list->size()) - 1);
    if (from == to) return;
    auto self = std::move((*list)[from]);
    list->erase(list->begin() + from);
    list->insert(list->begin() + to, std::move(self));
}

std::unique_ptr<SceneObject> SceneObject::Detach() {
    auto* list = OwnerList();
    std::unique_ptr<SceneObject> self;
    if (list) {
        for (auto it = list->begin(); it != list->end(); ++it) {
            if (it->get() != this) continue;
            self = std::move(*it);
            list->erase(it);
            break;
        }
    }
    if (_scene && _scene->_runtime) _scene->_runtime->TreeChanged();
    _parent = nullptr;
    SetSceneRecursive(nullptr);
    RefreshActivation();
    return self;
}

void SceneObject::SetParent(SceneObject* newParent, bool keepWorld) {
    if (newParent == _parent && (newParent || _scene)) return;
    if (newParent == this || (newParent && newParent->IsChildOf(this))) {
        EngineLog::Error("Can't put '" + Name() + "' under '" + (newParent ? newParent->Name() : "") +
                         "': it would become its own ancestor");
        return;
    }
    Scene* targetScene = newParent ? newParent->_scene : _scene;
    if (!newParent && !targetScene && Runtime::Current()) targetScene = &Runtime::Current()->ActiveScene();
    auto* list = OwnerList();
    if (!list || (!newParent && !targetScene)) {
        EngineLog::Error("Can't move '" + Name() + "': it has no owner to move from or to");
        return;
    }
    Vector3 worldPos = _transform->Position();
    Quaternion worldRot = _transform->Rotation();
    Vector3 worldScale = _transform->LossyScale();

    std::unique_ptr<SceneObject> self;
    for (auto it = list->begin(); it != list->end(); ++it) {
        if (it->get() != this) continue;
        self = std::move(*it);
        list->erase(it);
        break;
    }
    if (newParent) {
        _parent = newParent;
        newParent->_children.push_back(std::move(self));
    } else {
        _parent = nullptr;
        targetScene->_roots.push_back(std::move(self));
    }
    Runtime* before = _scene ? _scene->_runtime : nullptr;
    SetSceneRecursive(targetScene);
    if (keepWorld) PlaceInWorld(worldPos, worldRot, worldScale);
    // The tree's shape changed even where no hook list does (objects outside loaded scenes).
    if (before) before->TreeChanged();
    if (_scene && _scene->_runtime && _scene->_runtime != before) _scene->_runtime->TreeChanged();
    RefreshActivation();
}

void SceneObject::PlaceInWorld(Vector3 position, Quaternion rotation, Vector3 scale) {
    _transform->SetPosition(position);
    _transform->SetRotation(rotation);
    Vector3 parentScale = _parent ? _parent->_transform->LossyScale() : Vector3::One();
    auto safe = [](float a, float s) { return s == 0 ? a : a / s; };
    _transform->localScale = {safe(scale.x, parentScale.x), safe(scale.y, parentScale.y),
                              safe(scale.z, parentScale.z)};
}

SceneObject* SceneObject::Find(const std::string& path) const {
    const SceneObject* at = this;
    for (auto& part : SplitPath(path)) {
        const SceneObject* next = nullptr;
        for (auto& c : at->_children)
            if (c->IsAlive() && c->Name() == part) {
                next = c.get();
                break;
            }
        if (!next) return nullptr;
        at = next;
    }
    return at == this ? nullptr : const_cast<SceneObject*>(at);
}

bool SceneObject::IsChildOf(const SceneObject* ancestor) const {
    for (auto* p = _parent; p; p = p->_parent)
        if (p == ancestor) return true;
    return false;
}

std::string SceneObject::Path() const {
    return _parent ? _parent->Path() + "/" + Name() : Name();
}

void SceneObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    _activeSelf = active;
    RefreshActivation();
}

bool SceneObject::IsLive() const {
    return _scene && _scene->IsLoaded();
}

void SceneObject::SetSceneRecursive(Scene* scene) {
    // Children always share their parent's scene: a subtree already there needs no walk.
    if (_scene == scene) return;
    _scene = scene;
    for (auto& c : _children) c->SetSceneRecursive(scene);
}

bool SceneObject::UpdateOwnFlags() {
    bool active = _activeSelf && (!_parent || _parent->_activeInHierarchy);
    bool dying = _destroying || (_parent && _parent->_dying);
    bool changed = active != _activeInHierarchy || dying != _dying;
    _activeInHierarchy = active;
    _dying = dying;
    return changed;
}

void SceneObject::PropagateFlags() {
    if (!UpdateOwnFlags()) return;
    for (auto& ch : _children) ch->PropagateFlags();
}

void SceneObject::TouchHooks() const {
    if (_scene && _scene->_runtime) _scene->_runtime->HooksChanged();
}

void SceneObject::RefreshActivation() {
    std::vector<Ref<Component>> comps;  // each object's snapshot, one buffer for the walk
    auto* rt = Runtime::Current();
    WalkTree(this, [&comps, rt](SceneObject* at) { return at->RefreshOwn(comps, rt); });
}

bool SceneObject::RefreshOwn(std::vector<Ref<Component>>& comps, Runtime* rt) {
    if (!IsAlive()) return false;
    bool live = IsLive(), wasLive = _live;
    bool changed = UpdateOwnFlags();
    _live = live;
    // Outside loaded scenes nothing is switched on (leaving one switched everything off), so a
    // tree that was and stays out of them only passes changed flags down: adding a child to a
    // tree being built costs nothing beyond that.
    if (!live && !wasLive) return changed;
    TouchHooks();
    if (_dying) {
        for (auto& ch : _children) ch->PropagateFlags();
        return false;
    }
    comps.clear();
    for (auto& c : _components) comps.emplace_back(c.get());
    for (auto& ref : comps) {
        Component* c = ref.Get();
        if (!c || !IsAlive() || c->_destroying) continue;
        if (Switchable()) {
            SwitchOn(c);
        } else {
            SwitchOff(c, rt);
        }
    }
    return true;
}

Component* SceneObject::AddComponent(std::unique_ptr<Component> component) {
    if (!component) return nullptr;
    Component* raw = component.get();
    if (auto* t = dynamic_cast<Transform*>(raw)) {
        component.release();
        ReplaceTransform(std::unique_ptr<Transform>(t));
    } else {
        AttachComponent(std::move(component));
    }
    return raw;
}

void SceneObject::AttachComponent(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->_owner = this;
    _components.push_back(std::move(c));
    Notify(raw);
}

void SceneObject::Notify(Component* raw) {
    TouchHooks();
    if (_scene && _scene->_runtime) _scene->_runtime->TreeChanged();
    if (Switchable()) SwitchOn(raw);
}

bool SceneObject::Switchable() const {
    return IsLive() && ActiveInHierarchy() && !Dying();
}

void SceneObject::SwitchOn(Component* c) {
    Ref<Component> ref(c);
    Ref<SceneObject> self(this);
    if (!c->_created) {
        c->_created = true;
        c->Notify(&Component::OnCreate, "OnCreate");
    }
    // The creation hook may have destroyed or deactivated either of them.
    if (ref && self && Switchable() && c->IsEnabled() && !c->_enabledState) {
        c->_enabledState = true;
        c->SyncHooks();
        c->Notify(&Component::OnEnable, "OnEnable");
    }
}

void SceneObject::SwitchOff(Component* c, Runtime* rt) {
    // Routines end with their object's activity.
    if (c->_created && rt) rt->Routines().StopAll(c);
    if (c->_enabledState) {
        c->_enabledState = false;
        c->SyncHooks();
        c->Notify(&Component::OnDisable, "OnDisable");
    }
}

void SceneObject::ReplaceTransform(std::unique_ptr<Transform> t) {
    t->_owner = this;
    t->CopyPlacementFrom(*_transform);
    std::unique_ptr<Component> old = std::move(_components[0]);
    old->MarkDestroyed();
    Transform* raw = t.get();
    _transform = raw;
    _components[0] = std::move(t);
    if (auto* rt = Runtime::Current()) rt->Bury(std::move(old));
    Notify(raw);
}

Component* SceneObject::GetComponentByName(const std::string& typeName) const {
    for (auto& c : _components) {
        if (!c->IsAlive()) continue;
        if (c->TypeName() == typeName || c->SimpleName() == typeName) return c.get();
    }
    return nullptr;
}

void SceneObject::DisableTree() {
    // Snapshots: a hook may add or destroy components and objects of this tree.
    std::vector<Ref<Component>> comps;
    auto* rt = Runtime::Current();
    WalkTree(this, [&comps, rt](SceneObject* at) {
        comps.clear();
        for (auto& c : at->_components) comps.emplace_back(c.get());
        for (auto& ref : comps) {
            if (Component* c = ref.Get()) at->SwitchOff(c, rt);
        }
        return true;
    });
}

void SceneObject::DestroyHooksTree() {
    std::vector<Ref<Component>> comps;
    WalkTree(this, [&comps](SceneObject* at) {
        comps.clear();
        for (auto& c : at->_components) comps.emplace_back(c.get());
        for (auto& ref : comps) {
            Component* c = ref.Get();
            if (c && c->_created) {
                c->_created = false;
                c->Notify(&Component::OnDestroy, "OnDestroy");
            }
        }
        return true;
    });
}

void SceneObject::MarkTreeDestroyed() {
    for (auto& c : _components) c->MarkDestroyed();
    for (auto& ch : _children) ch->MarkTreeDestroyed();
    MarkDestroyed();
}

void SceneObject::DestroyNow() {
    if (!IsAlive() || _destroying) return;
    // Set before any hook runs: destroying this object (or re-activating it) from a hook of its
    // tree is then a no-op, and each component gets OnDisable and OnDestroy once.
    _destroying = true;
    PropagateFlags();
    TouchHooks();
    if (_scene && _scene->_runtime) _scene->_runtime->TreeChanged();
    DisableTree();
    DestroyHooksTree();
    MarkTreeDestroyed();
    auto* list = OwnerList();
    if (!list) return;  // a free object: its owner releases the memory
    auto* rt = Runtime::Current();
    // Inside the runtime's end-of-frame batch the object leaves its list with the whole batch.
    if (rt && rt->DeferUnlink(_parent, _parent ? nullptr : _scene)) return;
    // Searched from the end: the newest objects are the ones most often destroyed.
    for (auto it = list->rbegin(); it != list->rend(); ++it) {
        if (it->get() != this) continue;
        std::unique_ptr<SceneObject> self = std::move(*it);
        list->erase(std::next(it).base());
        if (rt) rt->Bury(std::move(self));
        return;
    }
}

}  // namespace tw
