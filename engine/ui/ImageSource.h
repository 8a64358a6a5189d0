#pragma once
// ImageSource: what a sprite or texture asset tells the UI about itself. Images and raw images
// hold their picture as a plain object handle; SetNativeSize asks it for this interface.
#include "engine/core/Math.h"

namespace tw {

class ImageSource {
public:
    virtual ~ImageSource() = default;
    // The picture's size in pixels (a sprite: its rectangle inside the texture).
    virtual Vector2 PixelSize() const = 0;
};

}  // namespace tw
