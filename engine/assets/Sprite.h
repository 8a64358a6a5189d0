#pragma once
// A sprite: a rectangle of a texture (in pixels, origin at the texture's top left) with a pivot
// (0..1 within the rectangle) and a border (pixels from each edge kept unscaled when the sprite is
// drawn sliced). Its native size is the rectangle's size.
#include <string>

#include "engine/assets/AssetObject.h"
#include "engine/assets/Texture.h"
#include "engine/maths/Math.h"

namespace tw {

struct SpriteBorder {
    float left = 0, bottom = 0, right = 0, top = 0;
    bool operator==(const SpriteBorder&) const = default;
    bool Empty() const { return left <= 0 && bottom <= 0 && right <= 0 && top <= 0; }
};

class Sprite : public AssetObject {
public:
    static constexpr AssetKind kKind = AssetKind::Sprite;
    Sprite(std::string name, Texture* texture, Rect rect, Vector2 pivot = {0.5f, 0.5f}, SpriteBorder border = {})
        : AssetObject(std::move(name)), _texture(texture), _rect(rect), _pivot(pivot), _border(border) {}

    std::string TypeName() const override { return "Sprite"; }
    AssetKind Kind() const override { return kKind; }

    // Empty once the texture is destroyed.
    Texture* GetTexture() const { return _texture.Get(); }
    const Rect& TextureRect() const { return _rect; }
    const Vector2& Pivot() const { return _pivot; }
    const SpriteBorder& Border() const { return _border; }
    Vector2 NativeSize() const { return {_rect.width, _rect.height}; }

private:
    Ref<Texture> _texture;
    Rect _rect;
    Vector2 _pivot;
    SpriteBorder _border;
};

}  // namespace tw
