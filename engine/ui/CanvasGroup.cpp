/*
 * Walks up from an object, asking its enabled canvas groups whether controls may be used.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/SceneObject.h"

namespace tw {

bool CanvasGroup::AllowsInteraction(const SceneObject* object) {
    for (auto* o = object; o; o = o->Parent()) {
        bool stop = false;
        for (auto* g : o->GetComponents<CanvasGroup>()) {
            if (!g->IsEnabled()) continue;
            if (!g->interactable) return false;
            // The walk stops only after the object's other groups were checked too.
            stop = stop || g->ignoreParentGroups;
        }
        if (stop) break;
    }
    return true;
}

}  // namespace tw
