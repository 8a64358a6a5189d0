/*
 * Answers canvas questions by walking the parent chain, since nothing here caches a result.
 * FindCanvas includes the object it is given, so ParentCanvas starts at the owner's parent to
 * avoid finding this canvas again. Root, sorting order and DrivesOwnRect build on that walk.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/platform/Application.h"
#include "engine/ui/CanvasScaler.h"

namespace tw {

Canvas* FindCanvas(const SceneObject* object) {
    for (auto* o = object; o; o = o->Parent())
        for (auto* c : o->GetComponents<Canvas>())
            if (c->IsEnabled()) return c;
    return nullptr;
}

Canvas* Canvas::ParentCanvas() const {
    return Owner() ? FindCanvas(Owner()->Parent()) : nullptr;
}

Canvas* Canvas::RootCanvas() const {
    const Canvas* c = this;
    while (auto* p = c->ParentCanvas()) c = p;
    return const_cast<Canvas*>(c);
}

int Canvas::EffectiveSortingOrder() const {
    const Canvas* c = this;
    // Stops at the nearest canvas that overrides sorting, or at the root, whose own order then
    // counts even without the flag.
    while (!c->overrideSorting) {
        auto* p = c->ParentCanvas();
        if (!p) break;
        c = p;
    }
    return c->sortingOrder;
}

float Canvas::ScaleFactor() const {
    auto* scaler = Owner() ? Owner()->GetComponent<CanvasScaler>() : nullptr;
    return ScaleFactorWith(scaler && scaler->IsEnabled() ? scaler : nullptr);
}

float Canvas::ScaleFactorWith(const CanvasScaler* scaler) const {
    float s = scaleFactor;
    if (scaler)
        s = scaler->ComputeScaleFactor(
            {static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())});
    // A factor of 1e-4 or less, or a non-finite one, becomes 1.
    return (std::isfinite(s) && s > 1e-4f) ? s : 1.0f;
}

bool Canvas::DrivesOwnRect() const {
    return IsEnabled() && renderMode != RenderMode::WorldSpace && IsRootCanvas();
}

}  // namespace tw
