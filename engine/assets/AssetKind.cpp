#include "engine/assets/AssetKind.h"

#include <array>
#include <utility>

namespace tw {

namespace {
constexpr std::array<std::pair<AssetKind, const char*>, 11> kNames = {{
    {AssetKind::Any, "any"},
    {AssetKind::Text, "text"},
    {AssetKind::Texture, "texture"},
    {AssetKind::Sprite, "sprite"},
    {AssetKind::Audio, "audio"},
    {AssetKind::Font, "font"},
    {AssetKind::Shader, "shader"},
    {AssetKind::Template, "template"},
    {AssetKind::Scene, "scene"},
    {AssetKind::AnimatorController, "animator"},
    {AssetKind::Material, "material"},
}};
}  // namespace

const char* AssetKindName(AssetKind kind) {
    for (auto& [k, n] : kNames)
        if (k == kind) return n;
    return "?";
}

std::optional<AssetKind> ParseAssetKind(const std::string& name) {
    for (auto& [k, n] : kNames)
        if (name == n && k != AssetKind::Any) return k;
    return std::nullopt;
}

}  // namespace tw
