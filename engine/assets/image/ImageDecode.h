#pragma once
// Image decoders behind Texture::Decode. Each reads the header first and refuses an image
// beyond the texture limits (Texture.h) before it allocates pixels or decodes anything.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace tw::image {

// Rows top to bottom, 4 bytes (RGBA) a pixel.
struct Decoded {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;
};

enum class Format { Png, Jpeg, Gif, Bmp, Tga, Unknown };

// The format named by the leading bytes (for TGA, which has none, by plausible header fields).
Format Sniff(std::span<const uint8_t> bytes);

// False with the reason when width x height lies beyond kMaxTextureSide or kMaxTexturePixels.
bool CheckSize(int64_t width, int64_t height, std::string& error);

bool DecodePng(std::span<const uint8_t> bytes, Decoded& out, std::string& error);
bool DecodeJpeg(std::span<const uint8_t> bytes, Decoded& out, std::string& error);
// GIF (first frame), BMP and TGA.
bool DecodeOther(Format format, std::span<const uint8_t> bytes, Decoded& out, std::string& error);

}  // namespace tw::image
