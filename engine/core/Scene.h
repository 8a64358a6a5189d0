#pragma once
// Scene: a named set of root objects. The runtime owns loaded scenes; a scene being built
// (from a file or a bundle) is owned by its builder until the runtime adds it.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace tw {

class SceneObject;
class Runtime;

class Scene : public Object {
public:
    explicit Scene(std::string name = "Untitled", int buildIndex = -1);
    ~Scene() override;

    std::string TypeName() const override { return "Scene"; }
    int BuildIndex() const { return _buildIndex; }
    void SetBuildIndex(int index) { _buildIndex = index; }
    const std::string& Path() const { return _path; }
    void SetPath(std::string path) { _path = std::move(path); }
    bool IsLoaded() const { return _runtime != nullptr; }
    Runtime* GetRuntime() const { return _runtime; }

    SceneObject* CreateObject(std::string name);
    SceneObject* AddRoot(std::unique_ptr<SceneObject> root);
    const std::vector<std::unique_ptr<SceneObject>>& Roots() const { return _roots; }
    size_t RootCount() const { return _roots.size(); }

    // Visits every object of the scene, depth first in child order.
    void ForEachObject(const std::function<void(SceneObject&)>& visit) const;

private:
    friend class SceneObject;
    friend class Runtime;

    int _buildIndex;
    std::string _path;
    Runtime* _runtime = nullptr;
    std::vector<std::unique_ptr<SceneObject>> _roots;
};

}  // namespace tw
