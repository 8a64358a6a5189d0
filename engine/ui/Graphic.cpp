/*
 * Lookups run afresh on each call, so nothing is cached; the rectangle is null without an owner or
 * RectTransform.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace tw {

RectTransform* Graphic::GetRectTransform() const {
    return Owner() ? dynamic_cast<RectTransform*>(Owner()->GetTransform()) : nullptr;
}

Canvas* Graphic::GetCanvas() const {
    return FindCanvas(Owner());
}

}  // namespace tw
