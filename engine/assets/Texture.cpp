/*
 * Holds decoded images as rows of four-byte pixels. Decode picks a decoder from the bytes
 * themselves, not from a file name, and builds a Texture only when that decoder succeeds.
 */
#include "engine/assets/Texture.h"

#include "engine/assets/image/ImageDecode.h"

namespace tw {

Texture::Texture(std::string name, int width, int height, std::vector<uint8_t> pixels)
    : AssetObject(std::move(name)), _width(width), _height(height), _pixels(std::move(pixels)) {
    // Cuts or zero-fills the data to exactly width * height * 4 bytes, which PixelAt relies on for
    // its indexing. The cast makes the product size_t, so it can't overflow int.
    _pixels.resize(static_cast<size_t>(width) * height * 4);
}

uint32_t Texture::PixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return 0;
    const uint8_t* p = &_pixels[(static_cast<size_t>(y) * _width + x) * 4];
    // Packs the first byte highest: 255, 128, 0, 255 gives 0xFF8000FF. Outside the image the
    // result is 0.
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

std::unique_ptr<Texture> Texture::Decode(std::string name, std::span<const uint8_t> bytes,
                                         std::string& error) {
    if (bytes.empty()) {
        error = "the image is empty";
        return nullptr;
    }
    image::Decoded decoded;
    bool ok = false;
    image::Format format = image::Sniff(bytes);
    switch (format) {
        case image::Format::Png:
            ok = image::DecodePng(bytes, decoded, error);
            break;
        case image::Format::Jpeg:
            ok = image::DecodeJpeg(bytes, decoded, error);
            break;
        case image::Format::Unknown:
            error = "not a readable image (neither PNG, JPEG, GIF, BMP nor TGA)";
            return nullptr;
        // The other recognised formats share one decoder, which is told the format.
        default:
            ok = image::DecodeOther(format, bytes, decoded, error);
            break;
    }
    if (!ok) return nullptr;
    return std::make_unique<Texture>(std::move(name), decoded.width, decoded.height, std::move(decoded.pixels));
}

}  // namespace tw
