#pragma once
// The UI of the loaded scenes as a flat list of quads to draw, back to front, for a renderer.
// Invisible entries (no alpha left, clipped away entirely, a hidden mask graphic) are left out.
#include <vector>

#include "engine/ui/UiDrawItem.h"
#include "engine/ui/UiTree.h"

namespace tw {

std::vector<UiDrawItem> BuildUiDrawList(const std::vector<UiGraphicEntry>& graphics);
std::vector<UiDrawItem> BuildUiDrawList(const Runtime& runtime);

}  // namespace tw
