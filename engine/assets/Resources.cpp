/*
 * Finds a resource by listing its package folder and matching file names by stem and extension,
 * then decodes the file into a cache that owns the result. The cache key holds the kind that was
 * asked for, so one file loaded as Any and as Text gives two separate objects. Unload and
 * UnloadAll take entries out of the cache before destroying them.
 */
#include "engine/assets/Resources.h"

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include "engine/assets/AssetDecoder.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/platform/PackageReader.h"

namespace tw {

namespace {

struct Cached {
    std::unique_ptr<AssetObject> object;
    std::unique_ptr<Texture> image;  // a sprite's own texture
};

// The resources cache: (lower-case path, kind) -> object.
std::map<std::pair<std::string, AssetKind>, Cached>& Cache() {
    // Templates in the cache are scene objects: the scene-object bookkeeping is set up first so
    // that it is torn down after the cache at exit.
    [[maybe_unused]] static const bool sceneObjectsFirst = (SceneObject::AllObjects(), true);
    static std::map<std::pair<std::string, AssetKind>, Cached> cache;
    return cache;
}

std::string Lower(std::string s) {
    // The unsigned char parameter keeps bytes above 127 from reaching tolower as negative values,
    // which would be undefined behaviour.
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

const std::vector<std::string>& ExtensionsOf(AssetKind kind) {
    static const std::map<AssetKind, std::vector<std::string>> table = {
        {AssetKind::Text, {".txt", ".json", ".bytes", ".xml", ".csv", ".yaml", ".lua"}},
        {AssetKind::Texture, {".png", ".jpg", ".jpeg", ".bmp", ".tga", ".gif"}},
        {AssetKind::Sprite, {".png", ".jpg", ".jpeg", ".bmp", ".tga", ".gif"}},
        {AssetKind::Audio, {".wav", ".ogg", ".mp3"}},
        {AssetKind::Font, {".ttf", ".otf", ".fontsettings"}},
        {AssetKind::Shader, {".shader"}},
        {AssetKind::Material, {".mat"}},
        {AssetKind::Template, {".prefab"}},
        {AssetKind::AnimatorController, {".controller"}},
    };
    // Kinds without a row share this empty list; being static, it can be returned by reference.
    static const std::vector<std::string> none;
    auto it = table.find(kind);
    return it == table.end() ? none : it->second;
}

// The kind a file of this extension holds when none is asked for.
AssetKind KindOfExtension(const std::string& ext) {
    // Sprite is left out because it shares its extensions with Texture: a .png loaded as Any
    // becomes a Texture.
    for (AssetKind k : {AssetKind::Text, AssetKind::Texture, AssetKind::Audio, AssetKind::Font,
                        AssetKind::Shader, AssetKind::Material, AssetKind::Template, AssetKind::AnimatorController}) {
        auto& list = ExtensionsOf(k);
        if (std::find(list.begin(), list.end(), ext) != list.end()) return k;
    }
    return AssetKind::Any;
}

std::string ResourcesUrl(const std::string& relative) {
    return "jar:file://" + Application::DataPath() + "!/Resources" + (relative.empty() ? "" : "/" + relative);
}

}  // namespace

AssetObject* Resources::Load(const std::string& path, AssetKind kind) {
    if (path.empty() || Application::DataPath().empty()) return nullptr;
    auto key = std::make_pair(Lower(path), kind);
    auto& cache = Cache();
    if (auto it = cache.find(key); it != cache.end()) {
        // An object destroyed elsewhere can still sit in the cache. Its entry is dropped, along
        // with a sprite's image, and the file is loaded again.
        if (it->second.object && it->second.object->IsAlive()) return it->second.object.get();
        cache.erase(it);
    }
    auto slash = path.find_last_of('/');
    // Only the stem is lower-cased; the folder is passed on in the caller's case. "Language/ZH"
    // lists "Language" and matches zh.txt there.
    std::string folder = slash == std::string::npos ? "" : path.substr(0, slash);
    std::string stem = Lower(slash == std::string::npos ? path : path.substr(slash + 1));
    PackageListing listing = PackageReader::List(ResourcesUrl(folder));
    if (!listing) return nullptr;
    for (auto& name : listing.names) {
        if (name.empty() || name.back() == '/') continue;
        // Only the last extension is cut off, so "Lua/lua_main.lua" matches lua_main.lua.txt,
        // while a file named lua_main.lua is found as "Lua/lua_main".
        auto dot = name.find_last_of('.');
        if (dot == std::string::npos || Lower(name.substr(0, dot)) != stem) continue;
        std::string ext = Lower(name.substr(dot));
        // For Any, an unlisted extension stays Any, whose list is empty, so the file is skipped
        // below.
        AssetKind fileKind = kind == AssetKind::Any ? KindOfExtension(ext) : kind;
        auto& allowed = ExtensionsOf(fileKind);
        if (std::find(allowed.begin(), allowed.end(), ext) == allowed.end()) continue;

        std::string url = ResourcesUrl(folder.empty() ? name : folder + "/" + name);
        PackageData data = PackageReader::Read(url);
        // The first matching file decides the result: if it fails to read or decode, later matches
        // are not tried.
        if (!data) {
            EngineLog::Error("Resource '" + path + "' can't be loaded: " + data.error);
            return nullptr;
        }
        Cached entry;
        DecodeInput in;
        in.kind = fileKind;
        std::string objectName = slash == std::string::npos ? path : path.substr(slash + 1);
        in.name = objectName;
        in.bytes = data.Text();
        in.fileName = url;
        // Keeps the sprite's texture in the same cache entry, so both live and go together. It
        // captures entry and data by reference, so it may only run before entry is moved into the
        // cache.
        in.spriteTexture = [&](std::string& error) -> Texture* {
            entry.image = Texture::Decode(objectName, data.bytes, error);
            return entry.image.get();
        };
        AssetDecoded decoded = DecodeAsset(std::move(in));
        if (!decoded) {
            EngineLog::Error("Resource '" + path + "' (" + url + ") can't be read: " + decoded.Message());
            return nullptr;
        }
        entry.object = decoded.Take();
        // Taken before the move; moving the unique_ptr leaves the object at the same address.
        AssetObject* raw = entry.object.get();
        cache[key] = std::move(entry);
        return raw;
    }
    return nullptr;
}

// An object the cache doesn't hold is left untouched.
void Resources::Unload(AssetObject* object) {
    if (!object) return;
    auto& cache = Cache();
    for (auto it = cache.begin(); it != cache.end(); ++it) {
        if (it->second.object.get() != object) continue;
        // The entry leaves the map before anything is destroyed, so a lookup made during
        // destruction can't find it. The memory is freed when gone goes out of scope.
        Cached gone = std::move(it->second);
        cache.erase(it);
        DestroyImmediate(gone.object.get());
        if (gone.image) DestroyImmediate(gone.image.get());
        return;
    }
}

void Resources::UnloadAll() {
    // Works on a local map for the same reason; the clear is needed because a moved-from map has
    // unspecified contents.
    auto cache = std::move(Cache());
    Cache().clear();
    for (auto& [k, c] : cache) {
        if (c.object) DestroyImmediate(c.object.get());
        if (c.image) DestroyImmediate(c.image.get());
    }
}

}  // namespace tw
