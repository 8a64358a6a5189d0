#pragma once
// One walk over the UI of the loaded scenes: every enabled graphic inside an enabled canvas on
// an active object, with what its canvases, canvas groups and masks make of it, in draw order
// (back to front: by sorting order, then hierarchy order). The hit tests and the draw list both
// start from it. The raw pointers are valid until the scene changes; callers use them at once.
#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"

namespace tw {

class Runtime;
class SceneObject;

struct UiGraphicEntry {
    Graphic* graphic = nullptr;
    RectTransform* rect = nullptr;
    Canvas* canvas = nullptr;               // the nearest enabled canvas
    GraphicRaycaster* raycaster = nullptr;  // null: the pointer can't reach it
    int sortingOrder = 0;
    int depth = 0;                      // position in draw order
    float groupAlpha = 1;               // product of the canvas groups above
    bool blocksRaycasts = true;         // canvas groups above allow hits
    bool hiddenByMask = false;          // the graphic of a Mask that doesn't show it
    std::vector<RectTransform*> clips;  // mask rectangles it must lie inside
};

std::vector<UiGraphicEntry> CollectUiGraphics(const std::vector<SceneObject*>& roots);
// The roots of every loaded scene, kept objects included, in scene order.
std::vector<SceneObject*> LoadedRoots(const Runtime& runtime);

}  // namespace tw
