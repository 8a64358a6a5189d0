/*
 * Keeps SDL textures for engine textures, keyed by instance id: For uploads pixels on first use,
 * TargetFor makes surfaces to draw into. Each entry holds a Ref to its source, and one whose Ref
 * is empty counts as missing. The cache owns the textures, so callers must not destroy them or
 * hold them past DropDead.
 */
#include "engine/render/sdl/SdlTextures.h"

#include "engine/platform/Log.h"

namespace tw {

SdlTextures::~SdlTextures() {
    for (auto& [id, e] : _uploaded) SDL_DestroyTexture(e.texture);
    for (auto& [id, e] : _targets) SDL_DestroyTexture(e.texture);
}

SDL_Texture* SdlTextures::Make(Texture* t, bool target) {
    SDL_Texture* tex = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ABGR8888,
                                         target ? SDL_TEXTUREACCESS_TARGET : SDL_TEXTUREACCESS_STATIC, t->Width(),
                                         t->Height());
    if (!tex) {
        // One warning serves the whole cache, so a failure repeated each frame doesn't flood the
        // log.
        if (!_warned) EngineLog::Warning("Texture '" + t->Name() + "' can't be drawn: " + SDL_GetError());
        _warned = true;
        return nullptr;
    }
    // Targets get no pixels here, since a camera draws into them.
    if (!target) SDL_UpdateTexture(tex, nullptr, t->Pixels().data(), t->Width() * 4);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    return tex;
}

SDL_Texture* SdlTextures::For(Texture* t) {
    if (!t || t->Width() < 1 || t->Height() < 1) return nullptr;
    // Targets are looked up first, so a render texture shows what a camera drew into it.
    if (auto it = _targets.find(t->InstanceId()); it != _targets.end() && it->second.source) return it->second.texture;
    auto it = _uploaded.find(t->InstanceId());
    if (it != _uploaded.end() && it->second.source) return it->second.texture;
    // The id is known but its source is gone, so the old texture is freed before a new one takes
    // its place.
    if (it != _uploaded.end()) {
        SDL_DestroyTexture(it->second.texture);
        _uploaded.erase(it);
    }
    SDL_Texture* tex = Make(t, false);
    if (tex) _uploaded[t->InstanceId()] = {tex, Ref<Texture>(t)};
    return tex;
}

SDL_Texture* SdlTextures::TargetFor(RenderTexture* t) {
    if (!t) return nullptr;
    auto it = _targets.find(t->InstanceId());
    if (it != _targets.end() && it->second.source) return it->second.texture;
    if (it != _targets.end()) {
        SDL_DestroyTexture(it->second.texture);
        _targets.erase(it);
    }
    SDL_Texture* tex = Make(t, true);
    if (tex) _targets[t->InstanceId()] = {tex, Ref<Texture>(t)};
    return tex;
}

void SdlTextures::DropDead() {
    for (auto* map : {&_uploaded, &_targets})
        for (auto it = map->begin(); it != map->end();) {
            if (it->second.source) {
                ++it;
                continue;
            }
            SDL_DestroyTexture(it->second.texture);
            // Erasing returns the next entry, so the loop advances only for entries it keeps.
            it = map->erase(it);
        }
}

}  // namespace tw
