#pragma once
// Image encoders for pictures the engine writes (screenshots) and tools and tests make:
// PNG through libpng's simplified writer, BMP through SDL.
#include <cstdint>
#include <string>

namespace tw::image {

// RGBA pixels, rows top to bottom, `stride` bytes from one row to the next.
struct PixelView {
    int width = 0;
    int height = 0;
    const uint8_t* rgba = nullptr;
    int stride = 0;
};

// False with the reason on failure (an empty or oversized picture, a libpng error).
bool EncodePng(const PixelView& pixels, std::string& out, std::string& error);
// Writes a PNG, or a 32-bit BMP when the file name ends in ".bmp" (any case); false with the
// file and the reason on failure.
bool WriteImageFile(const std::string& path, const PixelView& pixels, std::string& error);

}  // namespace tw::image
