/*
 * Checks RGBA pixel views and turns them into PNG bytes in memory or into an image file. The file
 * writer picks the format from the path: SDL saves a .bmp straight from the caller's pixels, and
 * any other name goes through the in-memory PNG encoder. That encode finishes before the output
 * file is opened, so a picture libpng refuses leaves an existing file as it was.
 */
#include "engine/assets/image/ImageEncode.h"

#include <SDL.h>
#include <png.h>

#include <algorithm>
#include <cctype>
#include <fstream>

#include "engine/assets/Texture.h"

namespace tw::image {

namespace {
bool Checked(const PixelView& p, std::string& error) {
    if (p.width < 1 || p.height < 1 || !p.rgba || p.stride < p.width * 4) {
        error = "no picture to write";
        return false;
    }
    if (p.width > kMaxTextureSide || p.height > kMaxTextureSide) {
        error = "a picture of " + std::to_string(p.width) + "x" + std::to_string(p.height) +
                " lies beyond the " + std::to_string(kMaxTextureSide) + " pixel limit";
        return false;
    }
    return true;
}

// Compares the last four characters in lower case, so "shot.BMP" matches; a shorter path can't.
bool EndsWithBmp(const std::string& path) {
    if (path.size() < 4) return false;
    std::string ext = path.substr(path.size() - 4);
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext == ".bmp";
}
}  // namespace

bool EncodePng(const PixelView& p, std::string& out, std::string& error) {
    if (!Checked(p, error)) return false;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(p.width);
    image.height = static_cast<png_uint_32>(p.height);
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    // With a null buffer libpng only computes the encoded size; the second call writes into a
    // buffer of that size.
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, p.rgba, p.stride, nullptr)) {
        error = std::string("PNG: ") + image.message;
        png_image_free(&image);
        return false;
    }
    out.assign(size, '\0');
    if (!png_image_write_to_memory(&image, out.data(), &size, 0, p.rgba, p.stride, nullptr)) {
        error = std::string("PNG: ") + image.message;
        png_image_free(&image);
        return false;
    }
    // The second call sets size to the bytes really written, which become the length of out.
    out.resize(size);
    return true;
}

bool WriteImageFile(const std::string& path, const PixelView& p, std::string& error) {
    if (!Checked(p, error)) {
        error = path + ": " + error;
        return false;
    }
    if (EndsWithBmp(path)) {
        // The surface borrows the caller's pixels, so freeing it leaves them alone.
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(p.rgba), p.width, p.height, 32,
                                                            p.stride, SDL_PIXELFORMAT_RGBA32);
        bool ok = s && SDL_SaveBMP(s, path.c_str()) == 0;
        if (!ok) error = path + ": " + SDL_GetError();
        if (s) SDL_FreeSurface(s);
        return ok;
    }
    std::string bytes;
    if (!EncodePng(p, bytes, error)) {
        error = path + ": " + error;
        return false;
    }
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    f.close();
    // A failed open, write or closing flush leaves the stream in a failed state, so one test after
    // close covers them.
    if (!f) {
        error = path + ": can't write the file";
        return false;
    }
    return true;
}

}  // namespace tw::image
