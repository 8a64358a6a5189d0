/*
 * Flattens the object hierarchy into graphic entries in draw order. Walk descends depth first,
 * carrying the canvas, group and mask state inherited from above, and writes an entry for each
 * graphic that qualifies. CollectUiGraphics then sorts the entries and numbers them, so depth is
 * meaningful only in its finished result.
 */
#include "engine/ui/UiTree.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Mask.h"

namespace tw {

namespace {

// Copied at each object before it is changed, so an object's canvas, groups and masks affect its
// subtree but not its siblings.
struct WalkState {
    Canvas* canvas = nullptr;
    GraphicRaycaster* raycaster = nullptr;
    int sortingOrder = 0;
    float alpha = 1;
    bool blocks = true;
    std::vector<RectTransform*> clips;
};

template <class T>
T* Enabled(const SceneObject& o) {
    for (auto* c : o.GetComponents<T>())
        if (c->IsEnabled()) return c;
    return nullptr;
}

void Walk(SceneObject& o, const WalkState& above, std::vector<UiGraphicEntry>& out) {
    if (!o.IsAlive() || !o.ActiveSelf()) return;
    WalkState st = above;
    if (Canvas* c = Enabled<Canvas>(o)) {
        // A nested canvas keeps the inherited order unless it overrides sorting: under a root of
        // order 5, a nested 9 without the override still draws at 5.
        if (!st.canvas || c->overrideSorting) st.sortingOrder = c->sortingOrder;
        st.canvas = c;
        // Without a raycaster of its own, a nested canvas keeps the one from above.
        if (auto* r = Enabled<GraphicRaycaster>(o)) st.raycaster = r;
    }
    for (auto* g : o.GetComponents<CanvasGroup>()) {
        if (!g->IsEnabled()) continue;
        float a = std::clamp(g->alpha, 0.0f, 1.0f);
        // Ignoring parents restarts from this group's own values: 0.5 under 0.5 gives 0.25
        // normally, but 0.5 here.
        if (g->ignoreParentGroups) {
            st.alpha = a;
            st.blocks = g->blocksRaycasts;
        } else {
            st.alpha *= a;
            st.blocks = st.blocks && g->blocksRaycasts;
        }
    }
    auto* rect = dynamic_cast<RectTransform*>(o.GetTransform());
    Mask* mask = Enabled<Mask>(o);
    if (st.canvas && rect) {
        for (auto* g : o.GetComponents<Graphic>()) {
            if (!g->IsEnabled()) continue;
            UiGraphicEntry e;
            e.graphic = g;
            e.rect = rect;
            e.canvas = st.canvas;
            e.raycaster = st.raycaster;
            e.sortingOrder = st.sortingOrder;
            e.groupAlpha = st.alpha;
            e.blocksRaycasts = st.blocks;
            e.hiddenByMask = mask && !mask->showMaskGraphic;
            e.clips = st.clips;
            out.push_back(std::move(e));
        }
    }
    // Pushed after the object's own graphics are written, so a mask clips its descendants and not
    // itself.
    if (rect && (mask || Enabled<RectMask2D>(o))) st.clips.push_back(rect);
    for (size_t i = 0; i < o.ChildCount(); ++i) Walk(*o.Child(i), st, out);
}

}  // namespace

std::vector<UiGraphicEntry> CollectUiGraphics(const std::vector<SceneObject*>& roots) {
    std::vector<UiGraphicEntry> out;
    WalkState top;
    for (auto* r : roots)
        if (r) Walk(*r, top, out);
    // The sort must be stable: entries of equal order keep the hierarchy order in which Walk wrote
    // them.
    std::stable_sort(out.begin(), out.end(), [](const UiGraphicEntry& a, const UiGraphicEntry& b) {
        return a.sortingOrder < b.sortingOrder;
    });
    for (size_t i = 0; i < out.size(); ++i) out[i].depth = static_cast<int>(i);
    return out;
}

std::vector<SceneObject*> LoadedRoots(const Runtime& runtime) {
    std::vector<SceneObject*> roots;
    runtime.ForEachObject([&](SceneObject& o) {
        if (!o.Parent()) roots.push_back(&o);
    });
    return roots;
}

}  // namespace tw
