// The asset kinds scripts see through UI fields: Engine.AssetObject, Engine.TextAsset,
// Engine.Texture and Engine.Sprite; Engine.Resources, the built-in resources folder; and
// Engine.AssetBundle, a bundle file a script opens itself. Assets belong to their bundle or the
// resources cache; a bundle a script opened belongs to the script (it closes, with what was taken
// from it, when the script lets go of it). Engine.DownloadHandler is a web request's response.
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/AudioClip.h"
#include "engine/assets/DownloadHandler.h"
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

// "text", "texture", ... or "" for any kind.
AssetKind KindNamed(const std::string& name) {
    if (name.empty()) return AssetKind::Any;
    auto kind = ParseAssetKind(name);
    if (!kind) throw std::runtime_error("no asset kind '" + name + "'");
    return *kind;
}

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
                return Resources::Load(path, KindNamed(kindName));
            },
            LuaOptional(std::string()))
        .StaticMethod("Unload", [](AssetObject* asset) { Resources::Unload(asset); })
        .StaticMethod("UnloadAll", &Resources::UnloadAll);

    using Optional = std::string;
    bind.Class<AssetBundle, Object>("Engine.AssetBundle")
        // A bundle file by path, file:// or jar:file:// URL; nil (logged) when it cannot be opened.
        .StaticMethod("LoadFromFile",
                      [](const std::string& url) { return std::shared_ptr<AssetBundle>(AssetBundle::LoadFromFile(url)); })
        .Property("label", &AssetBundle::Label)
        .Property("isOpen", &AssetBundle::IsOpen)
        .Method("AssetNames", &AssetBundle::AssetNames)
        .Method("Contains", &AssetBundle::Contains)
        .Method(
            "LoadAsset",
            [](AssetBundle& b, const std::string& name, const std::string& kind) {
                return b.LoadAsset(name, KindNamed(kind));
            },
            LuaOptional(Optional()))
        .Method(
            "LoadAllAssets",
            [](AssetBundle& b, const std::string& kind) { return b.LoadAllAssets(KindNamed(kind)); },
            LuaOptional(Optional()))
        // true: the objects taken from it are destroyed too.
        .Method("Unload", &AssetBundle::Unload, LuaOptional(false));

    bind.Enum<AudioType>("Engine.AudioType")
        .Value("Unknown", AudioType::Unknown)
        .Value("WAV", AudioType::Wav)
        .Value("OGG", AudioType::Ogg)
        .Value("MP3", AudioType::Mp3);
    // The response a web request hands to its callback; empty once the callback has returned.
    bind.Class<DownloadHandler>("Engine.DownloadHandler")
        .Property("text", &DownloadHandler::Text)
        .Property("texture", &DownloadHandler::GetTexture)
        .Property("audioClip", &DownloadHandler::GetAudioClip)
        .Property("assetBundle", &DownloadHandler::GetAssetBundle)
        .Property("error", &DownloadHandler::Error)
        .Property("isDisposed", &DownloadHandler::IsDisposed);
}

}  // namespace tw
