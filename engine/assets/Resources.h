#pragma once
// Built-in resources: files below <package>/Resources, loaded by their path without the
// extension ("Language/zh", "Lua/lua_main.lua") and a kind. The resources cache owns what it
// loads; a second load of the same path and kind returns the same object while it is alive.
// Main thread only.
//
// Extensions by kind: text .txt .json .bytes .xml .csv .yaml .lua; texture and sprite .png .jpg
// .jpeg .bmp .tga .gif; audio .wav .ogg .mp3; font .ttf .otf .fontsettings; shader .shader;
// template .prefab; animator .controller. A sprite is the whole image.
#include <string>

#include "engine/assets/AssetObject.h"

namespace tw {

class Resources {
public:
    // Null when no file of that kind is there (not logged: callers report in their own words);
    // a file that is there but unreadable is logged once.
    static AssetObject* Load(const std::string& path, AssetKind kind = AssetKind::Any);
    template <class T>
    static T* Load(const std::string& path) {
        return AssetAs<T>(Load(path, T::kKind));
    }
    // Destroys one cached object now (its handles empty) and frees it.
    static void Unload(AssetObject* object);
    // Destroys and frees everything loaded so far.
    static void UnloadAll();
};

}  // namespace tw
