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
    bind.Class<AssetObject, Object>("Engine.AssetObject",
                                    "An object taken from a bundle or the built-in resources")
        .Property(
            "kind", [](const AssetObject& a) { return std::string(AssetKindName(a.Kind())); },
            "Its kind: \"text\", \"texture\", \"sprite\", \"audio\", \"font\", \"template\"...");
    bind.Class<TextAsset, AssetObject>("Engine.TextAsset", "A text or byte file of a bundle")
        .Property("text", &TextAsset::Text, "Its contents");
    bind.Class<Texture, AssetObject>("Engine.Texture", "An image")
        .Property("width", &Texture::Width, "Width in pixels")
        .Property("height", &Texture::Height, "Height in pixels");
    bind.Class<Sprite, AssetObject>("Engine.Sprite", "A rectangle of a texture, as images show it")
        .Property("texture", &Sprite::GetTexture, "The texture it is cut from")
        .Property("rect", &Sprite::TextureRect, "Its rectangle in the texture, in pixels")
        .Property("pivot", &Sprite::Pivot, "Its pivot as a share of the rectangle (0.5, 0.5: the centre)");

    // Built-in resources by path without extension; kind: "text", "texture", "sprite", ...
    // (nil: any). Load gives nil for a path with nothing of that kind.
    bind.Class<ResourcesTable>(
            "Engine.Resources",
            "The package's built-in resources folder (Resources/), by path without extension")
        .StaticMethod(
            "Load",
            [](const std::string& path, const std::string& kindName) -> AssetObject* {
                return Resources::Load(path, KindNamed(kindName));
            },
            LuaOptional(std::string()),
            {"The resource at path of the kind (\"text\", \"sprite\"..., any when left out), or nil",
             {"path", "kind"}})
        .StaticMethod("Unload", [](AssetObject* asset) { Resources::Unload(asset); },
                      {"Releases one loaded resource", {"asset"}})
        .StaticMethod("UnloadAll", &Resources::UnloadAll, "Releases every loaded resource");

    using Optional = std::string;
    bind.Class<AssetBundle, Object>(
            "Engine.AssetBundle",
            "A bundle file a script opened itself; it closes when the script lets go of it")
        // A bundle file by path, file:// or jar:file:// URL; nil (logged) when it cannot be opened.
        .StaticMethod(
            "LoadFromFile",
            [](const std::string& url) {
                return std::shared_ptr<AssetBundle>(AssetBundle::LoadFromFile(url));
            },
            {"Opens a bundle file by path, file:// or jar:file:// URL; nil (logged) when it can't", {"url"}})
        .Property("label", &AssetBundle::Label, "The name it was opened under")
        .Property("isOpen", &AssetBundle::IsOpen, "False once unloaded")
        .Method("AssetNames", &AssetBundle::AssetNames, "The names of its objects")
        .Method("Contains", &AssetBundle::Contains, {"True when it holds an object of that name", {"name"}})
        .Method("LoadAsset",
                [](AssetBundle& b, const std::string& name, const std::string& kind) {
                    return b.LoadAsset(name, KindNamed(kind));
                },
                LuaOptional(Optional()),
                {"Its object of that name and kind (any when left out), or nil", {"name", "kind"}})
        .Method("LoadAllAssets",
                [](AssetBundle& b, const std::string& kind) { return b.LoadAllAssets(KindNamed(kind)); },
                LuaOptional(Optional()), {"Every object of the kind (all when left out)", {"kind"}})
        // true: the objects taken from it are destroyed too.
        .Method("Unload", &AssetBundle::Unload, LuaOptional(false),
                {"Closes the bundle; with true the objects taken from it are destroyed too",
                 {"unloadAllLoadedObjects"}});

    bind.Enum<AudioType>("Engine.AudioType", "Encodings a downloaded audio clip may be asked for")
        .Value("Unknown", AudioType::Unknown, "Any encoding")
        .Value("WAV", AudioType::Wav, "WAV")
        .Value("OGG", AudioType::Ogg, "Ogg Vorbis or Opus")
        .Value("MP3", AudioType::Mp3, "MP3");
    bind.Class<DownloadHandler>("Engine.DownloadHandler",
                                "A web request's response; empty once its callback has returned")
        .Property("text", &DownloadHandler::Text, "The body (its bytes, as a Lua string)")
        .Property("texture", &DownloadHandler::GetTexture, "The decoded image of a texture request, or nil")
        .Property("audioClip", &DownloadHandler::GetAudioClip, "The decoded clip of an audio request, or nil")
        .Property("assetBundle", &DownloadHandler::GetAssetBundle, "The opened bundle of a bundle request, or nil")
        .Property("error", &DownloadHandler::Error, "Why the body did not decode, or \"\"")
        .Property("isDisposed", &DownloadHandler::IsDisposed, "True once the callback has returned");
}

}  // namespace tw
