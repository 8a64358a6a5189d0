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

    // Decodes a PNG, JPEG, BMP, TGA or GIF image. Null with the reason in error when the bytes
    // are not a readable image.
    static std::unique_ptr<Texture> Decode(std::string name, std::span<const uint8_t> bytes,
                                           std::string& error);

private:
    int _width;
    int _height;
    std::vector<uint8_t> _pixels;
};

}  // namespace tw
