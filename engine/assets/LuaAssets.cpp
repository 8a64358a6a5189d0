// The asset kinds scripts see through UI fields: Engine.AssetObject, Engine.TextAsset,
// Engine.Texture and Engine.Sprite. Assets belong to their bundle or the resources cache.
#include "engine/assets/LuaAssets.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/TextAsset.h"
#include "engine/assets/Texture.h"
#include "engine/lua/EngineValues.h"
#include "engine/lua/LuaBinder.h"

namespace tw {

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
}

}  // namespace tw
