/*
 * Turns the collected graphics into self-contained draw items, keeping their back-to-front order.
 * The Runtime overload gathers the loaded roots, walks them into entries and hands these to the
 * main overload, which drops what can't be seen, fills the fields common to all kinds and lets
 * each graphic add its own.
 */
#include "engine/ui/UiDrawList.h"

#include <algorithm>

namespace tw {

namespace {
// Disjoint rectangles give size zero, never a negative one: x spans 0..10 and 20..30 give x0 = 20,
// x1 = 10, width 0.
Rect Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}
}  // namespace

std::vector<UiDrawItem> BuildUiDrawList(const std::vector<UiGraphicEntry>& graphics) {
    std::vector<UiDrawItem> out;
    out.reserve(graphics.size());
    for (auto& e : graphics) {
        if (e.hiddenByMask) continue;
        float alpha = e.graphic->color.a * e.groupAlpha * e.graphic->ShownAlpha();
        // Written as a negation so that a NaN alpha is dropped too.
        if (!(alpha > 0)) continue;
        UiDrawItem item;
        item.graphic = Ref<Graphic>(e.graphic);
        item.corners = e.rect->WorldCorners();
        item.bounds = e.rect->WorldRect();
        Rect local = e.rect->LocalRect();
        item.size = {local.width, local.height};
        item.color = e.graphic->color;
        item.color.a = alpha;
        item.sortingOrder = e.sortingOrder;
        if (!e.clips.empty()) {
            item.clipped = true;
            item.clip = e.clips.front()->WorldRect();
            for (size_t i = 1; i < e.clips.size(); ++i)
                item.clip = Intersect(item.clip, e.clips[i]->WorldRect());
            // The clip is tested against the bounds, so a rectangle that only touches the mask's
            // edge is skipped.
            Rect visible = Intersect(item.clip, item.bounds);
            if (visible.width <= 0 || visible.height <= 0) continue;
        }
        // Runs last, so skipped entries never reach it and the common fields are already set.
        e.graphic->Describe(item);
        out.push_back(std::move(item));
    }
    return out;
}

std::vector<UiDrawItem> BuildUiDrawList(const Runtime& runtime) {
    return BuildUiDrawList(CollectUiGraphics(LoadedRoots(runtime)));
}

}  // namespace tw
