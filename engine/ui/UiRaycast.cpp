/*
 * Tests a screen point against the collected entries and reports every hit, not just the front
 * one. Entries arrive back to front and are read in reverse, which makes the results top-most
 * first. Neither alpha nor hiddenByMask is tested, so an undrawn graphic can still be hit.
 */
#include "engine/ui/UiRaycast.h"

#include "engine/core/SceneObject.h"

namespace tw {

namespace {
bool Hits(const UiGraphicEntry& e, Vector2 p) {
    if (!e.raycaster || !e.raycaster->IsEnabled() || !e.graphic->raycastTarget || !e.blocksRaycasts)
        return false;
    if (e.canvas->RootCanvas()->renderMode == RenderMode::WorldSpace) return false;
    // A half turn about y gives forward.z = -1 and fails; a turn about z leaves it at 1. Edge-on
    // (0) counts as reversed.
    if (e.raycaster->ignoreReversedGraphics) {
        Vector3 forward = e.rect->Rotation() * Vector3{0, 0, 1};
        if (forward.z <= 0) return false;
    }
    if (!e.rect->ContainsScreenPoint(p)) return false;
    for (auto* clip : e.clips)
        if (!clip->ContainsScreenPoint(p)) return false;
    return e.graphic->IsRaycastLocationValid(p);
}
}  // namespace

std::vector<RaycastResult> RaycastUi(const std::vector<UiGraphicEntry>& graphics, Vector2 screen) {
    std::vector<RaycastResult> out;
    for (auto it = graphics.rbegin(); it != graphics.rend(); ++it) {
        if (!Hits(*it, screen)) continue;
        RaycastResult r;
        r.object = Ref<SceneObject>(it->graphic->Owner());
        r.graphic = Ref<Graphic>(it->graphic);
        r.sortingOrder = it->sortingOrder;
        r.depth = it->depth;
        r.screenPosition = screen;
        out.push_back(std::move(r));
    }
    return out;
}

}  // namespace tw
