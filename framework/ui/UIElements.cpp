/*
 * Resolves object names in two steps: the name cache first, then a scan of the list that stores
 * its hit in the cache. Entries are references that can go empty when their object is destroyed,
 * so both steps test them before use. A list must have its size before SetElement can fill it,
 * which ClearElements with a positive length provides.
 */
#include "framework/ui/UIElements.h"

#include "engine/platform/Log.h"
#include "framework/core/Log.h"

namespace M_Component {

tw::SceneObject* UIElements::GetUIGameObject(const std::string& mObjName) {
    if (tw::SceneObject* cached = __GetObjByDic(mObjName)) return cached;
    return __GetObjByElements(mObjName);
}

tw::SceneObject* UIElements::__GetObjByDic(const std::string& name) {
    if (!_dic) return nullptr;
    auto it = _dic->find(name);
    if (it == _dic->end()) return nullptr;
    if (tw::SceneObject* obj = it->second.Get()) return obj;
    _dic->erase(it);  // destroyed since: look again in the list
    return nullptr;
}

// A miss is not cached, so an unknown name scans the whole list on each call.
tw::SceneObject* UIElements::__GetObjByElements(const std::string& name) {
    for (auto& e : elements) {
        tw::SceneObject* obj = e.Get();
        if (!obj || obj->Name() != name) continue;
        if (!_dic) _dic = std::make_unique<std::map<std::string, tw::Ref<tw::SceneObject>>>();
        (*_dic)[name] = e;
        return obj;
    }
    return nullptr;
}

// With three entries, a length of 0 leaves three empty ones, while 5 gives five.
void UIElements::ClearElements(int32_t mLen) {
    for (auto& e : elements) e.Reset();
    if (mLen > 0) elements = std::vector<tw::Ref<tw::SceneObject>>(static_cast<size_t>(mLen));
    if (_dic) _dic->clear();
}

bool UIElements::SetElement(int32_t mIdx, tw::SceneObject* mObj) {
    const std::string owner = Owner() ? Owner()->Name() : std::string();
    if (elements.empty()) {
        tw::EngineLog::Error("请先初始化 Elements!!" + owner);
        return false;
    }
    if (mIdx < 0 || static_cast<size_t>(mIdx) >= elements.size()) {
        // The size minus one cannot wrap here, because an empty list has already returned.
        Log::Error("UIElements.SetElement", "index " + std::to_string(mIdx) + " is outside the " +
                                                std::to_string(elements.size()) + " elements (0 to " +
                                                std::to_string(elements.size() - 1) + ") of " + owner);
        return false;
    }
    elements[static_cast<size_t>(mIdx)] = tw::Ref<tw::SceneObject>(mObj);
    return true;
}

}  // namespace M_Component
