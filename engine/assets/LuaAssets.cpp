// The asset kinds scripts see through UI fields: Engine.AssetObject, Engine.TextAsset,
// Engine.Texture and Engine.Sprite, and Engine.Resources (the built-in resources folder). Assets
// belong to their bundle or the resources cache.
#include <stdexcept>

#include "engine/assets/LuaAssets.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/TextAsset.h"
#include "engine/assets/Texture.h"
#include "engine/lua/EngineValues.h"
#include "engine/lua/LuaBinder.h"

namespace tw {

namespace {
struct ResourcesTable {};
}  // namespace

void BindAssetScripts(LuaBinder& bind) {
    bind.Class<AssetObject, Object>("Engine.AssetObject").Property("kind", [](const AssetObject& a) {
        return std::string(AssetKindName(a.Kind()));
    });
    bind.Class<TextAsset, AssetObject>("Engine.TextAsset").Property("text", &TextAsset::Text);
    bind.Class<Texture, AssetObject>("Engine.Texture")
        .Property("width", &Texture::Width)
        .Property("height", &Texture::Height);
    bind.Class<Sprite, AssetObject>("Engine.Sprite")
        .Property("texture", &Sprite::GetTexture)
        .Property("rect", &Sprite::TextureRect)
        .Property("pivot", &Sprite::Pivot);

    // Built-in resources by path without extension; kind: "text", "texture", "sprite", ...
    // (nil: any). Load gives nil for a path with nothing of that kind.
    bind.Class<ResourcesTable>("Engine.Resources")
        .StaticMethod(
            "Load",
            [](const std::string& path, const std::string& kindName) -> AssetObject* {
                AssetKind kind = AssetKind::Any;
                if (!kindName.empty()) {
                    auto parsed = ParseAssetKind(kindName);
                    if (!parsed) throw std::runtime_error("no asset kind '" + kindName + "'");
                    kind = *parsed;
                }
                return Resources::Load(path, kind);
            },
            LuaOptional(std::string()))
        .StaticMethod("Unload", [](AssetObject* asset) { Resources::Unload(asset); })
        .StaticMethod("UnloadAll", &Resources::UnloadAll);
}

}  // namespace tw
