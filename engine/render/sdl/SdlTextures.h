#pragma once
// The SDL textures of the engine's textures: uploaded once per texture and kept while it lives,
// and for each render texture a target the cameras draw into, which raw images then show.
// Every texture samples with linear filtering.
#include <SDL.h>

#include <cstdint>
#include <map>

#include "engine/assets/Texture.h"
#include "engine/render/RenderTexture.h"

namespace tw {

class SdlTextures {
public:
    explicit SdlTextures(SDL_Renderer* renderer) : _renderer(renderer) {}
    ~SdlTextures();
    SdlTextures(const SdlTextures&) = delete;
    SdlTextures& operator=(const SdlTextures&) = delete;

    // What draws the texture: its render target once a camera drew into it, else its pixels.
    // Null when SDL can't make it (it is logged once).
    SDL_Texture* For(Texture* texture);
    // The target a camera draws a render texture into.
    SDL_Texture* TargetFor(RenderTexture* texture);
    // Releases what belonged to destroyed textures.
    void DropDead();

private:
    struct Entry {
        SDL_Texture* texture = nullptr;
        Ref<Texture> source;
    };
    SDL_Texture* Make(Texture* t, bool target);

    SDL_Renderer* _renderer;
    std::map<int64_t, Entry> _uploaded;
    std::map<int64_t, Entry> _targets;
    bool _warned = false;
};

}  // namespace tw
