#pragma once
// A scene stored in a bundle: the scene file's text, built into a live scene by the runtime
// when the scene is loaded (bundles register their scenes in the runtime's build list).
#include <memory>
#include <string>

#include "engine/assets/AssetObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneFile.h"

namespace tw {

class SceneData : public AssetObject {
public:
    static constexpr AssetKind kKind = AssetKind::Scene;
    SceneData(std::string name, std::string text, std::string fileName)
        : AssetObject(std::move(name)), _text(std::move(text)), _fileName(std::move(fileName)) {}

    std::string TypeName() const override { return "SceneData"; }
    AssetKind Kind() const override { return kKind; }

    const std::string& Text() const { return _text; }
    // Builds a new scene named after this object; throws ContentError for bad content.
    std::unique_ptr<Scene> Build(const AssetResolver& assets) const;

private:
    std::string _text;
    std::string _fileName;
};

}  // namespace tw
