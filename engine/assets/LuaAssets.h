#pragma once
// The asset kinds in the engine's script table: Engine.AssetObject, Engine.TextAsset,
// Engine.Texture and Engine.Sprite.
namespace tw {

class LuaBinder;

void BindAssetScripts(LuaBinder& bind);

}  // namespace tw
