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

// Uncompressed pixel data must all be there: the decoder would read the missing part as zeros,
// so a file of a few bytes could claim an image of any size up to the limits.
bool CheckComplete(std::span<const uint8_t> b, int64_t needed, std::string& error) {
    if (int64_t(b.size()) >= needed) return true;
    error = "not a readable image (the pixel data ends early: " + std::to_string(b.size()) + " of " +
            std::to_string(needed) + " bytes)";
    return false;
}

// The size the header declares, read here so that the refusal names the limit.
bool CheckHeader(Format format, std::span<const uint8_t> b, std::string& error) {
    switch (format) {
        case Format::Gif: {  // logical screen
            if (b.size() < 10) return true;
            int64_t w = Le(b, 6, 2), h = Le(b, 8, 2);
            if (!CheckSize(w, h, error)) return false;
            // One LZW code (at least 3 bits) stands for at most 4096 pixels, so the file can't fill
            // more than 4096 x 8 / 3 pixels a byte; a screen past that is mostly made up.
            if (w * h <= int64_t(b.size()) * 4096 * 8 / 3) return true;
            error = "not a readable image (" + std::to_string(w) + "x" + std::to_string(h) + " pixels from " +
                    std::to_string(b.size()) + " bytes of GIF)";
            return false;
        }
        case Format::Bmp: {  // BITMAPCOREHEADER (12 bytes) or BITMAPINFOHEADER (40) and later
            if (b.size() < 18) return true;  // no header size: the decoder refuses it
            int64_t header = Le(b, 14, 4);
            if (header != 12 && header < 40) return true;  // a header the decoder refuses
            // The decoder reads a header cut short as zeros, which may leave a made-up size.
            if (b.size() < size_t(header == 12 ? 26 : 34)) {
                error = "not a readable image (the BMP header ends early)";
                return false;
            }
            int64_t w, h, bits, compression = 0;
            if (header == 12) {
                w = Le(b, 18, 2), h = Le(b, 20, 2), bits = Le(b, 24, 2);
            } else {  // a negative height stores rows top down
                w = Le(b, 18, 4), h = std::abs(Le(b, 22, 4)), bits = Le(b, 28, 2), compression = Le(b, 30, 4);
            }
            if (!CheckSize(w, h, error)) return false;
            // Run-length data (1, 2) is refused by the decoder; it reads any other kind as plain rows.
            if (compression == 1 || compression == 2) return true;
            return CheckComplete(b, Le(b, 10, 4) + (w * bits + 31) / 32 * 4 * h, error);
        }
        default: {  // TGA
            int64_t w = Le(b, 12, 2), h = Le(b, 14, 2);
            if (!CheckSize(w, h, error)) return false;
            int64_t colourMap = b[1] == 1 ? Le(b, 5, 2) * ((b[7] + 7) / 8) : 0;
            int64_t pixelBytes = (b[16] + 7) / 8, start = 18 + b[0] + colourMap;
            // Run-length data has no fixed size, but one packet (a count byte and a pixel) stands
            // for at most 128 pixels: fewer bytes than that can't fill the image.
            if ((b[2] & 8) != 0) return CheckComplete(b, start + (w * h + 127) / 128 * (1 + pixelBytes), error);
            return CheckComplete(b, start + w * h * pixelBytes, error);
        }
    }
}

}  // namespace

bool DecodeOther(Format format, std::span<const uint8_t> bytes, Decoded& out, std::string& error) {
    if (bytes.size() > size_t(INT32_MAX)) {
        error = "the image file is too large";
        return false;
    }
    if (!CheckHeader(format, bytes, error)) return false;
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
