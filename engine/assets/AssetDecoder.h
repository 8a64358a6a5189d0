#pragma once
// Turns the stored bytes of one object into the object of its kind. Shared by bundles and the
// built-in resources folder.
#include <functional>
#include <memory>
#include <string>

#include "engine/assets/AssetObject.h"
#include "engine/assets/AssetResult.h"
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

// An object decoded from its bytes, or why not.
using AssetDecoded = AssetResult<std::unique_ptr<AssetObject>>;

// Fails (Malformed, or BadArgument for a kind that can't be stored) with the reason when the
// bytes aren't an object of that kind. Scene objects are returned as SceneData (the text); the
// runtime builds the scene when it loads it.
AssetDecoded DecodeAsset(DecodeInput in);

// A decoder's outcome from an object-or-null and the reason given with null: Malformed then.
AssetDecoded DecodedOrMalformed(std::unique_ptr<AssetObject> object, std::string error);

}  // namespace tw
