/*
 * Builds a texture with zeroed pixels for a camera to draw into, and throws when a side is outside
 * 1..8192.
 */
#include "engine/render/RenderTexture.h"

#include <algorithm>
#include <stdexcept>

namespace tw {

namespace {
int Checked(int size, const char* what) {
    // A render target is drawn into every frame: keep it within what a phone's GPU takes.
    constexpr int kMaxSide = 8192;
    if (size < 1 || size > kMaxSide)
        throw std::invalid_argument(std::string("render texture ") + what + " must be 1.." +
                                    std::to_string(kMaxSide) + ", got " + std::to_string(size));
    return size;
}
}  // namespace

// The store is four bytes a pixel whatever the format: an R8 target of 100 by 100 still holds
// 40000 bytes here. A negative depth is kept as 0.
RenderTexture::RenderTexture(int width, int height, int depth, RenderTextureFormat format)
    : Texture("RenderTexture", Checked(width, "width"), Checked(height, "height"),
              std::vector<uint8_t>(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0)),
      _depth(std::max(0, depth)),
      _format(format) {}

int RenderTexture::BytesPerPixel() const {
    switch (_format) {
        case RenderTextureFormat::R8: return 1;
        case RenderTextureFormat::Depth: return 4;
        case RenderTextureFormat::ARGB32: return 4;
    }
    // Reached only when _format holds a value outside the enum.
    return 4;
}

}  // namespace tw
