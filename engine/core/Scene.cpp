/*
 * Keeps a scene's root objects and walks their trees. An added root loses its parent, gets this
 * scene throughout its tree and enters the list before its activation is refreshed, so that step
 * finds both in place.
 */
#include "engine/core/Scene.h"

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"

namespace tw {

Scene::Scene(std::string name, int buildIndex) : Object(std::move(name)), _buildIndex(buildIndex) {}

Scene::~Scene() {
    _roots.clear();
}

SceneObject* Scene::CreateObject(std::string name) {
    return AddRoot(std::make_unique<SceneObject>(std::move(name)));
}

SceneObject* Scene::AddRoot(std::unique_ptr<SceneObject> root) {
    if (!root) return nullptr;
    SceneObject* raw = root.get();
    raw->_parent = nullptr;
    raw->SetSceneRecursive(this);
    if (_runtime) _runtime->TreeChanged();
    _roots.push_back(std::move(root));
    raw->RefreshActivation();
    return raw;
}

namespace {
// Children and roots are taken as handles first: the visitor may destroy or add objects.
void Visit(SceneObject& o, const std::function<void(SceneObject&)>& visit) {
    if (!o.IsAlive()) return;
    Ref<SceneObject> self(&o);
    visit(o);
    // The visitor may have destroyed o, so the handle is tested before its children are read.
    if (!self) return;
    // Gathered after visit(o): children the visitor adds to o are reached, siblings added later
    // are not.
    std::vector<Ref<SceneObject>> kids;
    for (auto& c : o.Children()) kids.emplace_back(c.get());
    for (auto& k : kids)
        if (auto* c = k.Get()) Visit(*c, visit);
}
}  // namespace

void Scene::ForEachObject(const std::function<void(SceneObject&)>& visit) const {
    std::vector<Ref<SceneObject>> roots;
    for (auto& r : _roots) roots.emplace_back(r.get());
    for (auto& r : roots)
        if (auto* o = r.Get()) Visit(*o, visit);
}

}  // namespace tw
