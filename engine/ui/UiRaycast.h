#pragma once
// Hit tests of the pointer against UI graphics.
#include <vector>

#include "engine/ui/EventData.h"
#include "engine/ui/UiTree.h"

namespace tw {

// The graphics under a screen point, top-most first. A graphic is hit when it is a raycast
// target reachable through a raycaster, no canvas group above blocks it, the point lies inside
// its rectangle and every mask above it, and (when its raycaster ignores reversed graphics) it
// faces the viewer. World-space canvases are not hit: there is no camera to cast from.
std::vector<RaycastResult> RaycastUi(const std::vector<UiGraphicEntry>& graphics, Vector2 screen);

}  // namespace tw
