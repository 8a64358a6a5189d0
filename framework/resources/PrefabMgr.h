#pragma once
// PrefabMgr: turns a UI template stored in a bundle into one live scene object per template name
// and keeps it for reuse. A fresh instance is a root of the active scene, named exactly after the
// template; callers may re-parent it but leave its destruction to RemoveUIPrefab.
#include <functional>
#include <map>
#include <string>

#include "engine/assets/AssetObject.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeName.h"
#include "framework/core/BaseManager.h"

namespace M_Logic {

class PrefabMgr : public M_Core::BaseManager {
public:
    TW_TYPE_NAME("M_Logic.PrefabMgr")

    using LoadedAction = std::function<void(tw::SceneObject*)>;

    // Delivers the instance for mPrefabName to mAction (may be empty), making it on first use
    // from the UI template bundle of that name. Normally before returning; later only when the
    // bundle is already being loaded across frames. A missing template is reported and mAction
    // is not called.
    void LoadUIPrefab(const std::string& mPrefabName, LoadedAction mAction);
    // Destroys the instance for mPrefabName at the end of the frame and forgets it; the bundle
    // stays loaded.
    void RemoveUIPrefab(const std::string& mPrefabName);

protected:
    void __OnInit() override { _cacheUIPrefab.clear(); }

private:
    void __OnTemplateLoaded(const std::string& mPrefabName, tw::AssetObject* mTemplate,
                            const LoadedAction& mAction);

    std::map<std::string, tw::Ref<tw::SceneObject>> _cacheUIPrefab;
};

}  // namespace M_Logic
