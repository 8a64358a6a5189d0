/*
 * Turns a UI image into textured triangles, appended to the caller's list. ImageTriangles picks a
 * builder by image type; each builder works out unit rectangles of the item and of the source, and
 * Quad or Radial turns them into vertices through Frame, for the position, and Uv, for the
 * texture. Working in unit coordinates keeps rotation and skew out of the builders. Sliced and
 * Tiled fall back to Simple where their own pattern can't be laid out.
 */
#include "engine/render/UiGeometry.h"

#include <algorithm>
#include <cmath>

namespace tw {

namespace {

constexpr float kPi = 3.14159265358979f;

// Maps unit coordinates of the item's rectangle (s right, t up) to the draw list's space and
// unit coordinates of the source rectangle to texture coordinates.
struct Frame {
    Vector2 origin, right, up;  // corner 0 and the edges to corners 3 and 1
    Vector2 At(float s, float t) const { return origin + right * s + up * t; }
};

// Expects the corners in the order bottom left, top left, top right, bottom right. Corner 2 isn't
// read, as the other three fix a parallelogram.
Frame FrameOf(const UiDrawItem& item) {
    Vector2 c0{item.corners[0].x, item.corners[0].y};
    Vector2 c1{item.corners[1].x, item.corners[1].y};
    Vector2 c3{item.corners[3].x, item.corners[3].y};
    return {c0, c3 - c0, c1 - c0};
}

// Here t runs up while texture rows run down, hence the 1 - t. For a source at y 10, 20 high, in a
// texture of 100, t 0 gives 0.3 and t 1 gives 0.1.
Vector2 Uv(const UiImageSource& src, float s, float t) {
    return {(src.rect.x + s * src.rect.width) / src.textureWidth,
            (src.rect.y + (1 - t) * src.rect.height) / src.textureHeight};
}

// One piece of the image: a unit rectangle of the item showing a unit rectangle of the source.
void Quad(const Frame& f, const UiImageSource& src, float s0, float t0, float s1, float t1, float u0, float v0,
          float u1, float v1, std::vector<UiVertex>& out) {
    // Pieces without area are dropped here, so callers needn't check, for example, for a sliced
    // image whose middle has shrunk away.
    if (s1 <= s0 || t1 <= t0) return;
    UiVertex bl{f.At(s0, t0), Uv(src, u0, v0)}, tl{f.At(s0, t1), Uv(src, u0, v1)};
    UiVertex tr{f.At(s1, t1), Uv(src, u1, v1)}, br{f.At(s1, t0), Uv(src, u1, v0)};
    out.insert(out.end(), {bl, tl, tr, bl, tr, br});
}

void Simple(const UiDrawItem& item, const Frame& f, const UiImageSource& src, std::vector<UiVertex>& out) {
    float s0 = 0, t0 = 0, s1 = 1, t1 = 1;
    if (item.preserveAspect && item.size.x > 0 && item.size.y > 0 && src.rect.height > 0) {
        float want = src.rect.width / src.rect.height, have = item.size.x / item.size.y;
        // Shrinks the longer direction and centres the rest: a square source in an item of 200 by
        // 100 has want 1 and have 2, so it covers s from 0.25 to 0.75.
        if (have > want) {
            float w = want / have;
            s0 = (1 - w) / 2, s1 = s0 + w;
        } else if (have < want) {
            float h = have / want;
            t0 = (1 - h) / 2, t1 = t0 + h;
        }
    }
    Quad(f, src, s0, t0, s1, t1, 0, 0, 1, 1, out);
}

void Sliced(const UiDrawItem& item, const Frame& f, const UiImageSource& src, std::vector<UiVertex>& out) {
    const SpriteBorder& b = src.border;
    if (b.Empty() || !(item.size.x > 0) || !(item.size.y > 0)) return Simple(item, f, src, out);
    // Borders that don't fit the rectangle shrink together.
    float sx = std::min(1.0f, item.size.x / std::max(1e-6f, b.left + b.right));
    // Borders of 30 and 30 in a height of 40 are scaled by two thirds to 20 each, which leaves no
    // middle row.
    float sy = std::min(1.0f, item.size.y / std::max(1e-6f, b.bottom + b.top));
    // The cuts in the item and in the source are fractions of different sizes. A left border of 10
    // is 0.1 of an item 100 wide but 0.25 of a source 40 wide, so corners keep their size while
    // the middle stretches.
    float s[4] = {0, b.left * sx / item.size.x, 1 - b.right * sx / item.size.x, 1};
    float t[4] = {0, b.bottom * sy / item.size.y, 1 - b.top * sy / item.size.y, 1};
    float u[4] = {0, b.left / src.rect.width, 1 - b.right / src.rect.width, 1};
    float v[4] = {0, b.bottom / src.rect.height, 1 - b.top / src.rect.height, 1};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) Quad(f, src, s[i], t[j], s[i + 1], t[j + 1], u[i], v[j], u[i + 1], v[j + 1], out);
}

void Tiled(const UiDrawItem& item, const Frame& f, const UiImageSource& src, std::vector<UiVertex>& out) {
    if (!(item.size.x > 0) || !(item.size.y > 0) || !(src.rect.width > 0) || !(src.rect.height > 0))
        return Simple(item, f, src, out);
    float nx = item.size.x / src.rect.width, ny = item.size.y / src.rect.height;
    // Past the tile limit the image is stretched once over the item instead, which bounds the
    // number of vertices.
    if (std::ceil(nx) * std::ceil(ny) > kMaxImageTiles) return Simple(item, f, src, out);
    for (int j = 0; j < std::ceil(ny); ++j)
        for (int i = 0; i < std::ceil(nx); ++i) {
            // The last tile in a row or column may be partial. An item 250 wide with a source of
            // 100 has nx 2.5, so the third tile has w 0.5 and shows the left half of the source.
            float w = std::min(1.0f, nx - i), h = std::min(1.0f, ny - j);
            Quad(f, src, i / nx, j / ny, (i + w) / nx, (j + h) / ny, 0, 0, w, h, out);
        }
}

// Where the ray from c at angle a leaves the unit square.
Vector2 Exit(Vector2 c, float a) {
    Vector2 d{std::cos(a), std::sin(a)};
    // t becomes the distance to the nearest side the ray faces. Sides nearly parallel to it are
    // skipped to avoid dividing by almost zero. From the centre at angle 0, t is 0.5 and the exit
    // is (1, 0.5).
    float t = 1e9f;
    if (d.x > 1e-6f) t = std::min(t, (1 - c.x) / d.x);
    if (d.x < -1e-6f) t = std::min(t, -c.x / d.x);
    if (d.y > 1e-6f) t = std::min(t, (1 - c.y) / d.y);
    if (d.y < -1e-6f) t = std::min(t, -c.y / d.y);
    return {std::clamp(c.x + d.x * t, 0.0f, 1.0f), std::clamp(c.y + d.y * t, 0.0f, 1.0f)};
}

// The part of the unit square swept from angle `start` through `sweep` radians around c
// (counterclockwise for dir 1, clockwise for -1), as a fan of triangles.
void Radial(const Frame& f, const UiImageSource& src, Vector2 c, float start, float sweep, float dir,
            std::vector<UiVertex>& out) {
    struct Point {
        float offset;
        Vector2 p;
    };
    // The rim is the outline of the swept part: the start point, the corners passed on the way,
    // then the end point. Without the corners, the fan would cut straight across them.
    std::vector<Point> rim{{0, Exit(c, start)}};
    const Vector2 corners[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (Vector2 k : corners) {
        Vector2 d = k - c;
        // A corner that is the centre itself has no angle and adds nothing to the fan.
        if (std::fabs(d.x) < 1e-6f && std::fabs(d.y) < 1e-6f) continue;
        // Measures how far the sweep has turned when it meets the corner, brought into 0 to a full
        // turn. Half a turn clockwise from the bottom meets the bottom left corner at 45 degrees
        // and the top left at 135, while the top right, at 225, is left out.
        float offset = (std::atan2(d.y, d.x) - start) * dir;
        offset = std::fmod(offset, 2 * kPi);
        if (offset < 0) offset += 2 * kPi;
        // The small margin leaves out corners that coincide with either end, which would only add
        // empty triangles.
        if (offset > 1e-5f && offset < sweep - 1e-5f) rim.push_back({offset, k});
    }
    std::sort(rim.begin() + 1, rim.end(), [](const Point& a, const Point& b) { return a.offset < b.offset; });
    rim.push_back({sweep, Exit(c, start + dir * sweep)});
    // One point serves for both position and texture, so filling uncovers the image instead of
    // stretching it. Angles are taken in the unit square, so in an oblong item they are stretched
    // along with it.
    auto vertex = [&](Vector2 p) { return UiVertex{f.At(p.x, p.y), Uv(src, p.x, p.y)}; };
    for (size_t i = 0; i + 1 < rim.size(); ++i) out.insert(out.end(), {vertex(c), vertex(rim[i].p), vertex(rim[i + 1].p)});
}

void Filled(const UiDrawItem& item, const Frame& f, const UiImageSource& src, std::vector<UiVertex>& out) {
    float a = std::clamp(item.fillAmount, 0.0f, 1.0f);
    // Returns with nothing added at 0, and for NaN as well.
    if (!(a > 0)) return;
    int origin = item.fillOrigin;
    float dir = item.fillClockwise ? -1.0f : 1.0f;
    switch (item.fillMethod) {
        case FillMethod::Horizontal:
            // Origin 1 fills from the right, any other value from the left. The source part
            // matches the item part, so at 0.25 from the right both run from 0.75 to 1.
            if (origin == 1) return Quad(f, src, 1 - a, 0, 1, 1, 1 - a, 0, 1, 1, out);
            return Quad(f, src, 0, 0, a, 1, 0, 0, a, 1, out);
        case FillMethod::Vertical:
            if (origin == 1) return Quad(f, src, 0, 1 - a, 1, 1, 0, 1 - a, 1, 1, out);
            return Quad(f, src, 0, 0, 1, a, 0, 0, 1, a, out);
        case FillMethod::Radial90: {
            // Origins: bottom left, top left, top right, bottom right; the quarter turn the
            // square spans from there starts at `low` degrees.
            const Vector2 centres[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
            const float low[4] = {0, -90, 180, 90};
            int o = std::clamp(origin, 0, 3);
            // Clockwise has to begin at the other end of the quarter turn: from the bottom left it
            // goes from 90 degrees down to 0, counterclockwise from 0 up to 90.
            float start = (low[o] + (dir < 0 ? 90.0f : 0.0f)) * kPi / 180;
            return Radial(f, src, centres[o], start, a * kPi / 2, dir, out);
        }
        case FillMethod::Radial180: {
            // Origins: bottom, left, top, right edge.
            const Vector2 centres[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
            const float low[4] = {0, -90, 180, 90};
            int o = std::clamp(origin, 0, 3);
            // As with the quarter turn, but the ends lie 180 degrees apart: clockwise from the
            // bottom edge starts at the left and passes over the top.
            float start = (low[o] + (dir < 0 ? 180.0f : 0.0f)) * kPi / 180;
            return Radial(f, src, centres[o], start, a * kPi, dir, out);
        }
        case FillMethod::Radial360: {
            // Origins: bottom, right, top, left.
            const float starts[4] = {-90, 0, 90, 180};
            // A full turn starts at the same angle both ways, so the direction doesn't shift it.
            float start = starts[std::clamp(origin, 0, 3)] * kPi / 180;
            return Radial(f, src, {0.5f, 0.5f}, start, a * 2 * kPi, dir, out);
        }
    }
}

}  // namespace

// Without a sprite or a texture the default source is returned, so callers needn't check for null.
// Texture sizes are held at 1 or more because Uv divides by them.
UiImageSource SourceOf(const Sprite* sprite) {
    UiImageSource src;
    if (!sprite || !sprite->GetTexture()) return src;
    const Texture* t = sprite->GetTexture();
    src.textureWidth = static_cast<float>(std::max(1, t->Width()));
    src.textureHeight = static_cast<float>(std::max(1, t->Height()));
    src.rect = sprite->TextureRect();
    src.border = sprite->Border();
    return src;
}

void ImageTriangles(const UiDrawItem& item, const UiImageSource& source, std::vector<UiVertex>& out) {
    Frame f = FrameOf(item);
    switch (item.imageType) {
        case ImageType::Simple:
            return Simple(item, f, source, out);
        case ImageType::Sliced:
            return Sliced(item, f, source, out);
        case ImageType::Tiled:
            return Tiled(item, f, source, out);
        case ImageType::Filled:
            return Filled(item, f, source, out);
    }
}

void RawImageTriangles(const UiDrawItem& item, std::vector<UiVertex>& out) {
    UiImageSource whole;
    const Rect& r = item.uvRect;
    // The ends of uvRect aren't clamped: x 0 with width 2 asks Uv for 0 to 2 across the item, and
    // a negative width mirrors the image, since Quad only drops pieces by their size in the item.
    Quad(FrameOf(item), whole, 0, 0, 1, 1, r.x, r.y, r.x + r.width, r.y + r.height, out);
}

}  // namespace tw
