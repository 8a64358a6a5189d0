#pragma once
// RenderTexture: a texture a camera draws into, which a raw image can show. Made at run time by
// whoever needs one, which owns it; cameras and images hold it by handle.
#include <string>

#include "engine/assets/Texture.h"

namespace tw {

enum class RenderTextureFormat { ARGB32 = 0, Depth = 1, R8 = 16 };

class RenderTexture : public Texture {
public:
    // depth: the depth-buffer setting (0 for none; 16, 24 or 32 bits; other values are kept as
    // given and read as the nearest the drawing backend offers).
    RenderTexture(int width, int height, int depth, RenderTextureFormat format = RenderTextureFormat::ARGB32);

    std::string TypeName() const override { return "RenderTexture"; }
    int Depth() const { return _depth; }
    RenderTextureFormat Format() const { return _format; }
    // Bytes per pixel of the format (R8: 1).
    int BytesPerPixel() const;

private:
    int _depth;
    RenderTextureFormat _format;
};

}  // namespace tw
