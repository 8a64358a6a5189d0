#pragma once
// Encodes a test picture as PNG bytes (and frees the surface).
#include <SDL.h>
#include <gtest/gtest.h>
#include <png.h>

#include <string>
#include <vector>

namespace twtest {

inline std::string EncodePng(SDL_Surface* s) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(rgba->w);
    image.height = static_cast<png_uint_32>(rgba->h);
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    EXPECT_TRUE(png_image_write_to_memory(&image, nullptr, &size, 0, rgba->pixels, rgba->pitch, nullptr));
    std::string out(size, '\0');
    EXPECT_TRUE(png_image_write_to_memory(&image, out.data(), &size, 0, rgba->pixels, rgba->pitch, nullptr))
        << image.message;
    out.resize(size);
    SDL_FreeSurface(rgba);
    return out;
}

}  // namespace twtest
