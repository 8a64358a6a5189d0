#include "engine/assets/image/ImageEncode.h"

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

bool EndsWithBmp(const std::string& path) {
    if (path.size() < 4) return false;
    std::string ext = path.substr(path.size() - 4);
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext == ".bmp";
}

void PutLe(std::string& out, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// A 32-bit BMP: the 14-byte file header, a 40-byte BITMAPINFOHEADER (no compression), then BGRA
// rows bottom to top. Every reader takes this form, and it needs no library.
std::string EncodeBmp(const PixelView& p) {
    const uint32_t dataSize = static_cast<uint32_t>(p.width) * static_cast<uint32_t>(p.height) * 4;
    std::string out;
    out.reserve(54 + dataSize);
    out += "BM";
    PutLe(out, 54 + dataSize, 4);
    PutLe(out, 0, 4);
    PutLe(out, 54, 4);
    PutLe(out, 40, 4);
    PutLe(out, static_cast<uint32_t>(p.width), 4);
    PutLe(out, static_cast<uint32_t>(p.height), 4);
    PutLe(out, 1, 2);   // planes
    PutLe(out, 32, 2);  // bits a pixel
    PutLe(out, 0, 4);   // no compression
    PutLe(out, dataSize, 4);
    PutLe(out, 2835, 4);  // 72 dots an inch, both ways
    PutLe(out, 2835, 4);
    PutLe(out, 0, 4);
    PutLe(out, 0, 4);
    for (int y = p.height - 1; y >= 0; --y) {
        const uint8_t* row = p.rgba + static_cast<size_t>(y) * p.stride;
        for (int x = 0; x < p.width; ++x) {
            const uint8_t* px = row + x * 4;
            out.push_back(static_cast<char>(px[2]));
            out.push_back(static_cast<char>(px[1]));
            out.push_back(static_cast<char>(px[0]));
            out.push_back(static_cast<char>(px[3]));
        }
    }
    return out;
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
    out.resize(size);
    return true;
}

bool WriteImageFile(const std::string& path, const PixelView& p, std::string& error) {
    if (!Checked(p, error)) {
        error = path + ": " + error;
        return false;
    }
    std::string bytes;
    if (EndsWithBmp(path)) {
        bytes = EncodeBmp(p);
    } else if (!EncodePng(p, bytes, error)) {
        error = path + ": " + error;
        return false;
    }
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    f.close();
    if (!f) {
        error = path + ": can't write the file";
        return false;
    }
    return true;
}

}  // namespace tw::image
