#pragma once
// RepeatItem: the component on every clone of a repeat item list; it knows the clone's node id
// and the data index it shows, names the clone after them and shows or hides it.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/core/TypeName.h"
#include "engine/ui/RectTransform.h"

namespace M_Component {

class RepeatItem : public tw::Behaviour {
public:
    TW_TYPE_NAME("M_Component.RepeatItem")

    static inline const std::string NAME_NODE = "item{0}_{1}";
    static inline const std::string NAME_UNUSENODE = "unuse{0}";

    void SetNodeIdx(int mIdx) { _nodeIdx = mIdx; }
    int GetNodeIdx() const { return _nodeIdx; }
    // Below 0: the node is spare, named NAME_UNUSENODE and hidden; otherwise it is named
    // NAME_NODE and shown.
    void SetDataIdx(int mIdx);
    int GetDataIdx() const { return _dataIdx; }

    tw::RectTransform* rectTransform();
    float width();
    float height();
    // Puts the clone's anchored position at (mx, my) plus the offsets.
    void SetAnchoredPosition(float mx, float my);

    static void Reflect(tw::TypeBuilder<RepeatItem>&) {}

private:
    int _dataIdx = -1;
    int _nodeIdx = 0;
    tw::Ref<tw::RectTransform> _rectTransform;
    float _offsetWidth = -1;
    float _offsetHeight = -1;
};

}  // namespace M_Component
