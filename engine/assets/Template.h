#pragma once
// A template (prefab): a tree of scene objects outside every scene, copied into scenes with
// Instantiate. The template owns its tree; destroying the template destroys the tree.
#include <memory>
#include <string>

#include "engine/assets/AssetObject.h"
#include "engine/core/SceneFile.h"
#include "engine/core/SceneObject.h"

namespace tw {

class Template : public AssetObject {
public:
    static constexpr AssetKind kKind = AssetKind::Template;
    Template(std::string name, std::unique_ptr<SceneObject> root)
        : AssetObject(std::move(name)), _root(std::move(root)) {}

    std::string TypeName() const override { return "Template"; }
    AssetKind Kind() const override { return kKind; }

    // The stored tree (never live: it gets no notifications). Null once destroyed.
    SceneObject* Root() const { return IsAlive() ? _root.get() : nullptr; }
    // A deep copy under parent (or at the root of the active scene), named "<name>(Clone)".
    SceneObject* Instantiate(SceneObject* parent = nullptr, bool keepWorld = false) const;

    // Parses a template file; asset references are found through assets. Null with the reason
    // (file, JSON path) in error for bad content.
    static std::unique_ptr<Template> Parse(std::string name, const std::string& text,
                                           const std::string& fileName, const AssetResolver& assets,
                                           std::string& error);

protected:
    void DestroyNow() override;

private:
    std::unique_ptr<SceneObject> _root;
};

}  // namespace tw
