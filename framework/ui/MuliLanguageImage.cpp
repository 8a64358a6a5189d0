/*
 * Loads a sprite for the current language and puts it into the Image on the same object. Enabling
 * subscribes to the language manager, takes over its language and applies it; later changes arrive
 * through the listener, and disabling unsubscribes. _langType holds the language last asked for,
 * even if its picture could not be loaded.
 */
#include "framework/ui/MuliLanguageImage.h"

#include "engine/assets/Resources.h"
#include "engine/assets/Sprite.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Log.h"
#include "engine/ui/Image.h"
#include "framework/core/G.h"
#include "framework/ui/LanguageMgr.h"

namespace M_Component {

std::string MuliLanguageImage::PathFor(_GLanguageType mLangType) const {
    return "Language/" + M_Logic::LanguageMgr::LanguageName(mLangType) + "/" + richLanguageName;
}

void MuliLanguageImage::OnCreate() {
    const std::string where = "MuliLanguageImage on '" + Owner()->Name() + "': ";
    if (!Owner()->GetComponent<tw::Image>()) tw::EngineLog::Error(where + "the object has no Image to set");
    if (richLanguageName.empty()) tw::EngineLog::Warning(where + "no image name (richLanguageName) is set");
}

void MuliLanguageImage::OnEnable() {
    if (M_Logic::LanguageMgr* mgr = _G::languageMgr.Get()) {
        // The listener holds a Ref and checks it on each call, so a component that is gone is
        // skipped.
        tw::Ref<MuliLanguageImage> self(this);
        _listener = mgr->onLanguageChanged.AddListener([self](_GLanguageType type) {
            if (MuliLanguageImage* image = self.Get()) image->SetRichLanguageType(type);
        });
        // Remembered so that OnDisable unsubscribes from this same manager, whatever
        // _G::languageMgr holds by then.
        _listened = tw::Ref<M_Logic::LanguageMgr>(mgr);
        _langType = mgr->GetType();
    }
    // Without a manager this still applies the language kept in _langType, zhCN at first.
    __Apply();
}

void MuliLanguageImage::OnDisable() {
    if (M_Logic::LanguageMgr* mgr = _listened.Get()) mgr->onLanguageChanged.RemoveListener(_listener);
    _listened.Reset();
    _listener = 0;
}

void MuliLanguageImage::SetRichLanguageType(_GLanguageType mLangType) {
    _langType = mLangType;
    __Apply();
}

void MuliLanguageImage::__Apply() {
    auto* image = Owner()->GetComponent<tw::Image>();
    if (!image || richLanguageName.empty()) return;
    std::string path = PathFor(_langType);
    auto* sprite = tw::Resources::Load<tw::Sprite>(path);
    if (!sprite) {
        tw::EngineLog::Error("MuliLanguageImage on '" + Owner()->Name() + "': no picture " + path +
                             " in the built-in resources; the current one stays");
        return;
    }
    image->sprite = tw::Ref<tw::Sprite>(sprite);
}

}  // namespace M_Component
