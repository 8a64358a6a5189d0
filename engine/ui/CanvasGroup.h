#pragma once
// CanvasGroup: alpha, interactivity and hit-testing of a whole subtree. Groups multiply (alpha)
// and combine (the flags) with the groups above them, up to one that ignores its parents.
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"

namespace tw {

class CanvasGroup : public Behaviour {
public:
    static constexpr const char* kTypeName = "CanvasGroup";
    std::string TypeName() const override { return kTypeName; }

    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // The groups on `object` and above: whether controls there may be used.
    static bool AllowsInteraction(const SceneObject* object);

    static void Reflect(TypeBuilder<CanvasGroup>& t) {
        t.Field("alpha", &CanvasGroup::alpha)
            .Field("interactable", &CanvasGroup::interactable)
            .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
            .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
    }
};

}  // namespace tw
