#pragma once
// The kinds of object a bundle or the built-in resources folder holds. Each kind has a fixed
// lower-case name used in bundle.json and in asset references of scene and template files.
#include <optional>
#include <string>

namespace tw {

enum class AssetKind {
    Any,  // matches every kind when taking objects
    Text,
    Texture,
    Sprite,
    Audio,
    Font,
    Shader,
    Template,
    Scene,
    AnimatorController,
    Material,
};

// "any", "text", "texture", "sprite", "audio", "font", "shader", "template", "scene", "animator",
// "material".
const char* AssetKindName(AssetKind kind);
// The kind with that name; nothing for an unknown name. "any" is not a stored kind and is refused.
std::optional<AssetKind> ParseAssetKind(const std::string& name);

}  // namespace tw
