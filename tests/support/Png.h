#pragma once
// Encodes a test picture as PNG bytes (and frees the surface), with the engine's encoder.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/assets/image/ImageEncode.h"

namespace twtest {

inline std::string EncodePng(SDL_Surface* s) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    std::string out, error;
    EXPECT_TRUE(tw::image::EncodePng({rgba->w, rgba->h, static_cast<const uint8_t*>(rgba->pixels), rgba->pitch},
                                     out, error))
        << error;
    SDL_FreeSurface(rgba);
    return out;
}

}  // namespace twtest
