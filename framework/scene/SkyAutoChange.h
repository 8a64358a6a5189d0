#pragma once
// SkyAutoChange: cycles the sky through a list of materials, one every 5 seconds from its first
// frame on ("ChangeSkyBox"); an empty list leaves the sky alone.
#include <vector>

#include "engine/assets/Material.h"
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/core/TypeName.h"

namespace M_Component {

class SkyAutoChange : public tw::Behaviour {
public:
    TW_TYPE_NAME("M_Component.SkyAutoChange")

    std::vector<tw::Ref<tw::Material>> list;
    int32_t index = 0;  // the entry shown next

    // The sky becomes list[index], then index moves on to the next entry, wrapping.
    void ChangeSkyBox();

    static void Reflect(tw::TypeBuilder<SkyAutoChange>& t) {
        t.Field("list", &SkyAutoChange::list)
            .Field("index", &SkyAutoChange::index)
            .Operation("ChangeSkyBox", &SkyAutoChange::ChangeSkyBox);
    }

protected:
    void OnStart() override { InvokeRepeating("ChangeSkyBox", 0, 5); }
};

}  // namespace M_Component
