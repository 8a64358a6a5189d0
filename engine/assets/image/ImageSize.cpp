/*
 * Guesses an image's format from its first bytes and holds declared sizes to the texture limits,
 * without decoding anything.
 */
#include "engine/assets/Texture.h"
#include "engine/assets/image/ImageDecode.h"

namespace tw::image {

// Exact signatures go first because the TGA test is only a guess. Masking bit 8 of the type byte
// folds run-length types onto plain ones: 10 becomes 2, within 1 to 3.
Format Sniff(std::span<const uint8_t> b) {
    auto starts = [&](std::initializer_list<uint8_t> sig) {
        return b.size() >= sig.size() && std::equal(sig.begin(), sig.end(), b.begin());
    };
    if (starts({0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'})) return Format::Png;
    if (starts({0xff, 0xd8, 0xff})) return Format::Jpeg;
    if (starts({'G', 'I', 'F', '8'})) return Format::Gif;
    if (starts({'B', 'M'})) return Format::Bmp;
    // TGA has no signature: its header fields must hold values the format allows.
    if (b.size() >= 18 && b[1] <= 1 && (b[2] & ~8) >= 1 && (b[2] & ~8) <= 3 &&
        (b[16] == 8 || b[16] == 15 || b[16] == 16 || b[16] == 24 || b[16] == 32))
        return Format::Tga;
    return Format::Unknown;
}

bool CheckSize(int64_t width, int64_t height, std::string& error) {
    std::string size = std::to_string(width) + "x" + std::to_string(height);
    if (width <= 0 || height <= 0) {
        error = "the image declares " + size + " pixels";
        return false;
    }
    if (width > kMaxTextureSide || height > kMaxTextureSide) {
        error = "the image is " + size + " pixels, beyond the limit of " + std::to_string(kMaxTextureSide) +
                " pixels a side (kMaxTextureSide)";
        return false;
    }
    // The side check above keeps the product small enough for 64 bits. 16384 x 4096 is exactly the
    // limit and passes; 16384 x 4097 is refused.
    if (width * height > kMaxTexturePixels) {
        error = "the image is " + size + " pixels, beyond the limit of " + std::to_string(kMaxTexturePixels) +
                " pixels (kMaxTexturePixels)";
        return false;
    }
    return true;
}

}  // namespace tw::image
