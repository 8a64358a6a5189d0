/*
 * Parses the stored text on each call, then replaces the scene's name.
 */
#include "engine/assets/SceneData.h"

namespace tw {

std::unique_ptr<Scene> SceneData::Build(const AssetResolver& assets) const {
    auto scene = SceneFile::LoadScene(_text, _fileName, assets);
    scene->SetName(Name());
    return scene;
}

}  // namespace tw
