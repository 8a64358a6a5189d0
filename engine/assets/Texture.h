#pragma once
// A texture: a decoded image kept as RGBA pixels (8 bits per channel, rows top to bottom) for
// drawing later.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/assets/AssetObject.h"

namespace tw {

// Limits on images read from outside, checked from the header before anything is decoded.
constexpr int kMaxTextureSide = 16384;                 // pixels along either side
constexpr int64_t kMaxTexturePixels = 8192LL * 8192;   // pixels of one image (256 MiB as RGBA)
constexpr size_t kMaxPngChunkBytes = 8u << 20;         // one PNG metadata chunk (text, profile)
constexpr int kMaxJpegScans = 500;                     // scans of a progressive JPEG
constexpr size_t kMaxJpegWorkBytes = 1024u << 20;      // the JPEG decoder's working memory

class Texture : public AssetObject {
public:
    static constexpr AssetKind kKind = AssetKind::Texture;
    // pixels must hold width * height * 4 bytes.
    Texture(std::string name, int width, int height, std::vector<uint8_t> pixels);

    std::string TypeName() const override { return "Texture"; }
    AssetKind Kind() const override { return kKind; }

    int Width() const { return _width; }
    int Height() const { return _height; }
    const std::vector<uint8_t>& Pixels() const { return _pixels; }
    // RGBA of one pixel; (0, 0) is the top left corner.
    uint32_t PixelAt(int x, int y) const;

    // Decodes a PNG, JPEG, BMP, TGA or GIF (first frame) image. Null with the reason in error
    // when the bytes are not a readable image or the image lies beyond the limits above.
    static std::unique_ptr<Texture> Decode(std::string name, std::span<const uint8_t> bytes,
                                           std::string& error);

private:
    int _width;
    int _height;
    std::vector<uint8_t> _pixels;
};

}  // namespace tw
