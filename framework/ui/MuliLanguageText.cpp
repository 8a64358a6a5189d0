/*
 * Copies the language manager's text for one key into the Text on the same object. Enabling
 * subscribes to language changes and refreshes at once; the listener ignores the language it is
 * given, because Refresh asks the manager for the current one. Disabling removes the listener from
 * the manager it was added to.
 */
#include "framework/ui/MuliLanguageText.h"

#include "engine/core/SceneObject.h"
#include "engine/platform/Log.h"
#include "engine/ui/Text.h"
#include "framework/core/G.h"
#include "framework/ui/LanguageMgr.h"

namespace M_Component {

void MuliLanguageText::OnCreate() {
    const std::string where = "MuliLanguageText on '" + Owner()->Name() + "': ";
    if (!Owner()->GetComponent<tw::Text>()) tw::EngineLog::Error(where + "the object has no Text to set");
    if (richLanguageId.empty()) tw::EngineLog::Warning(where + "no text key (richLanguageId) is set");
}

void MuliLanguageText::OnEnable() {
    if (M_Logic::LanguageMgr* mgr = _G::languageMgr.Get()) {
        tw::Ref<MuliLanguageText> self(this);
        _listener = mgr->onLanguageChanged.AddListener([self](_GLanguageType) {
            if (MuliLanguageText* text = self.Get()) text->Refresh();
        });
        _listened = tw::Ref<M_Logic::LanguageMgr>(mgr);
    }
    Refresh();
}

void MuliLanguageText::OnDisable() {
    if (M_Logic::LanguageMgr* mgr = _listened.Get()) mgr->onLanguageChanged.RemoveListener(_listener);
    _listened.Reset();
    _listener = 0;
}

void MuliLanguageText::Refresh() {
    M_Logic::LanguageMgr* mgr = _G::languageMgr.Get();
    auto* label = Owner()->GetComponent<tw::Text>();
    // The label and _langType both keep their values when the manager, the Text or the key is
    // missing.
    if (!mgr || !label || richLanguageId.empty()) return;
    _langType = mgr->GetType();
    if (mgr->HasText(richLanguageId)) {
        label->text = mgr->GetText(richLanguageId);
        return;
    }
    // The pair, such as zhTW/title, is compared with the last one so that repeated refreshes don't
    // log the same gap again.
    std::string report = M_Logic::LanguageMgr::LanguageName(_langType) + "/" + richLanguageId;
    if (mgr->HasTable() && report != _reportedFor)
        tw::EngineLog::Warning("MuliLanguageText on '" + Owner()->Name() + "': language " +
                               M_Logic::LanguageMgr::LanguageName(_langType) + " has no text for the key '" +
                               richLanguageId + "'");
    _reportedFor = report;
}

}  // namespace M_Component
