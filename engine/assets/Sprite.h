#pragma once
// A sprite: a rectangle of a texture (in pixels, origin at the texture's top left) with a pivot
// (0..1 within the rectangle). Its native size is the rectangle's size.
#include <string>

#include "engine/assets/AssetObject.h"
#include "engine/assets/Texture.h"
#include "engine/maths/Math.h"

namespace tw {

class Sprite : public AssetObject {
public:
    static constexpr AssetKind kKind = AssetKind::Sprite;
    Sprite(std::string name, Texture* texture, Rect rect, Vector2 pivot = {0.5f, 0.5f})
        : AssetObject(std::move(name)), _texture(texture), _rect(rect), _pivot(pivot) {}

    std::string TypeName() const override { return "Sprite"; }
    AssetKind Kind() const override { return kKind; }

    // Empty once the texture is destroyed.
    Texture* GetTexture() const { return _texture.Get(); }
    const Rect& TextureRect() const { return _rect; }
    const Vector2& Pivot() const { return _pivot; }
    Vector2 NativeSize() const { return {_rect.width, _rect.height}; }

private:
    Ref<Texture> _texture;
    Rect _rect;
    Vector2 _pivot;
};

}  // namespace tw
