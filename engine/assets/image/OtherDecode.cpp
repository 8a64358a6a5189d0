// GIF, BMP and TGA through stb_image, compiled here for these three formats only.
#include "engine/assets/Texture.h"
#include "engine/assets/image/ImageDecode.h"

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_GIF
#define STBI_ONLY_BMP
#define STBI_ONLY_TGA
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#define STBI_MAX_DIMENSIONS tw::kMaxTextureSide
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#endif
#include <stb/stb_image.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

#include <cstdlib>
#include <cstring>
#include <memory>

namespace tw::image {

namespace {

int64_t Le(std::span<const uint8_t> b, size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = v << 8 | b[at + i];
    return bytes == 4 ? int64_t(int32_t(v)) : int64_t(v);
}

// The size the header declares, read here so that the refusal names the limit.
bool CheckDeclaredSize(Format format, std::span<const uint8_t> b, std::string& error) {
    switch (format) {
        case Format::Gif:  // logical screen
            return b.size() < 10 || CheckSize(Le(b, 6, 2), Le(b, 8, 2), error);
        case Format::Bmp:  // BITMAPINFOHEADER and later; a negative height stores rows top down
            if (b.size() < 26 || Le(b, 14, 4) < 40) return true;
            return CheckSize(Le(b, 18, 4), std::abs(Le(b, 22, 4)), error);
        default:  // TGA
            return b.size() < 18 || CheckSize(Le(b, 12, 2), Le(b, 14, 2), error);
    }
}

}  // namespace

bool DecodeOther(Format format, std::span<const uint8_t> bytes, Decoded& out, std::string& error) {
    if (bytes.size() > size_t(INT32_MAX)) {
        error = "the image file is too large";
        return false;
    }
    if (!CheckDeclaredSize(format, bytes, error)) return false;
    int n = static_cast<int>(bytes.size()), w = 0, h = 0, channels = 0;
    if (!stbi_info_from_memory(bytes.data(), n, &w, &h, &channels)) {
        error = std::string("not a readable image (") + stbi_failure_reason() + ")";
        return false;
    }
    if (!CheckSize(w, std::abs(int64_t(h)), error)) return false;
    std::unique_ptr<stbi_uc, void (*)(void*)> pixels(stbi_load_from_memory(bytes.data(), n, &w, &h, &channels, 4),
                                                     stbi_image_free);
    if (!pixels) {
        error = std::string("not a readable image (") + stbi_failure_reason() + ")";
        return false;
    }
    if (!CheckSize(w, h, error)) return false;
    out.width = w;
    out.height = h;
    out.pixels.assign(pixels.get(), pixels.get() + size_t(w) * h * 4);
    return true;
}

}  // namespace tw::image
