#pragma once
// The kinds of object a bundle or the built-in resources folder holds. Each kind has a fixed
// lower-case name used in bundle.json and in asset references of scene and template files.
// The kinds listed here are the assets module's own; a module adds a kind of its own from its
// folder (AssetKinds.h), with the value AssetKindFromName gives its name.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tw {

enum class AssetKind : uint32_t {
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

// The value of a kind added by a module, from its name (FNV-1a, high bit set so it never meets
// the kinds above); AssetKinds refuses a kind whose value is taken.
constexpr AssetKind AssetKindFromName(std::string_view name) {
    uint32_t h = 2166136261u;
    for (char c : name) h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
    return static_cast<AssetKind>(h | 0x80000000u);
}

// The kind's name: "any", "text", "texture", "sprite", "audio", "font", "shader", "template",
// "scene", "animator", "material", or a registered kind's; "?" for a value no kind has.
const char* AssetKindName(AssetKind kind);
// The kind with that name; nothing for an unknown name. "any" is not a stored kind and is refused.
std::optional<AssetKind> ParseAssetKind(const std::string& name);

}  // namespace tw
