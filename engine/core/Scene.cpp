#include "engine/core/Scene.h"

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
    _roots.push_back(std::move(root));
    raw->RefreshActivation();
    return raw;
}

namespace {
void Visit(SceneObject& o, const std::function<void(SceneObject&)>& visit) {
    if (!o.IsAlive()) return;
    visit(o);
    for (size_t i = 0; i < o.ChildCount(); ++i) Visit(*o.Child(i), visit);
}
}  // namespace

void Scene::ForEachObject(const std::function<void(SceneObject&)>& visit) const {
    for (size_t i = 0; i < _roots.size(); ++i) Visit(*_roots[i], visit);
}

}  // namespace tw
