#pragma once
// Turns the stored bytes of one object into the object of its kind. Shared by bundles and the
// built-in resources folder.
#include <functional>
#include <memory>
#include <string>

#include "engine/assets/AssetObject.h"
#include "engine/assets/Texture.h"
#include "engine/core/SceneFile.h"

namespace tw {

struct DecodeInput {
    AssetKind kind = AssetKind::Text;
    std::string name;
    std::string bytes;
    std::string fileName;                   // names the source in messages and in scene/template errors
    const Json* data = nullptr;             // kind data of the bundle entry, if any
    const AssetResolver* assets = nullptr;  // asset references of templates
    // Sprites: the texture of the sprite's image (decoded once per image by the owner).
    std::function<Texture*(std::string& error)> spriteTexture;
};

// Null with the reason in error when the bytes aren't an object of that kind. Scene objects
// are returned as SceneData (the text); the runtime builds the scene when it loads it.
std::unique_ptr<AssetObject> DecodeAsset(DecodeInput in, std::string& error);

}  // namespace tw
