#pragma once
// UIElements: the list of named UI objects of a UI template, set on the template's top object
// when it is authored; boxes and scripts find the objects by name through it. Lookups are
// cached by name (the first entry of that name wins and stays cached).
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeName.h"

namespace M_Component {

class UIElements : public tw::Behaviour {
public:
    TW_TYPE_NAME("M_Component.UIElements")

    std::vector<tw::Ref<tw::SceneObject>> elements;

    // The first entry named exactly mObjName; null when there is none.
    tw::SceneObject* GetUIGameObject(const std::string& mObjName);
    template <class T>
    T* GetUIComponent(const std::string& mObjName) {
        tw::SceneObject* obj = GetUIGameObject(mObjName);
        return obj ? obj->GetComponent<T>() : nullptr;
    }
    // Empties every entry; mLen > 0 replaces the list by one of mLen empty entries. The cache
    // is cleared.
    void ClearElements(int32_t mLen = 0);
    // Puts mObj at mIdx (counted from 0) of the list; the cache is not touched. An empty list is
    // reported on the engine's error log, an index outside the list through the framework log;
    // both change nothing and return false (scripts get a Lua error then).
    bool SetElement(int32_t mIdx, tw::SceneObject* mObj);

    static void Reflect(tw::TypeBuilder<UIElements>& t) { t.Field("elements", &UIElements::elements); }

private:
    tw::SceneObject* __GetObjByDic(const std::string& name);
    tw::SceneObject* __GetObjByElements(const std::string& name);

    std::unique_ptr<std::map<std::string, tw::Ref<tw::SceneObject>>> _dic;
};

}  // namespace M_Component
