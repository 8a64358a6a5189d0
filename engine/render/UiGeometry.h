#pragma once
// The triangles an image of the UI draw list covers, as maths apart from any drawing backend:
// simple (optionally keeping the sprite's aspect), sliced by the sprite's border, tiled, and
// filled horizontally, vertically or radially (90, 180, 360 degrees, either way round) up to its
// fill amount. Positions are in the draw list's space (y up); texture coordinates are 0..1 of
// the whole texture with v running down its rows.
#include <vector>

#include "engine/assets/Sprite.h"
#include "engine/ui/UiDrawItem.h"

namespace tw {

struct UiVertex {
    Vector2 position;
    Vector2 uv;
};

// What the image shows: a rectangle of a texture in pixels (origin top left) and its border.
struct UiImageSource {
    float textureWidth = 1, textureHeight = 1;
    Rect rect{0, 0, 1, 1};
    SpriteBorder border;
};

// The source of a sprite, or the whole of a 1x1 texture for a plain rectangle.
UiImageSource SourceOf(const Sprite* sprite);

// Most tiles a tiled image draws; past it the sprite is stretched once instead.
constexpr int kMaxImageTiles = 4096;

// Appends the image's triangles (three vertices each) to out.
void ImageTriangles(const UiDrawItem& item, const UiImageSource& source, std::vector<UiVertex>& out);

// Appends the quad of a raw image showing uvRect (0..1, v up as raw images give it).
void RawImageTriangles(const UiDrawItem& item, std::vector<UiVertex>& out);

}  // namespace tw
