#pragma once
// EditorParams: a list of tuning numbers set in the scene.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/core/TypeName.h"

namespace M_Component {

class EditorParams : public tw::Behaviour {
public:
    TW_TYPE_NAME("M_Component.EditorParams")

    std::vector<float> values;

    // values[mIdx], or 0 for an index outside the list.
    float GetValue(int32_t mIdx) const {
        return mIdx >= 0 && static_cast<size_t>(mIdx) < values.size() ? values[static_cast<size_t>(mIdx)] : 0.0f;
    }

    static void Reflect(tw::TypeBuilder<EditorParams>& t) { t.Field("values", &EditorParams::values); }
};

}  // namespace M_Component
