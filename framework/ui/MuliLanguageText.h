#pragma once
// MuliLanguageText: makes the Text of its object follow the language. When it is switched on
// (at creation and whenever its object is shown again) and after every language change, the
// label takes the current language's text for richLanguageId. A key the table doesn't have
// leaves the label as it is and is reported once per language; an object without a Text, or an
// empty key, is reported at creation.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/core/TypeName.h"
#include "engine/ui/UiEvent.h"
#include "framework/core/_GLanguageType.h"

namespace M_Logic {
class LanguageMgr;
}

namespace M_Component {

class MuliLanguageText : public tw::Behaviour {
public:
    TW_TYPE_NAME("M_Component.MuliLanguageText")

    std::string richLanguageId;  // the text key

    // Sets the label from the current table now.
    void Refresh();
    _GLanguageType LangType() const { return _langType; }

    static void Reflect(tw::TypeBuilder<MuliLanguageText>& t) {
        t.Field("richLanguageId", &MuliLanguageText::richLanguageId);
    }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    _GLanguageType _langType = _GLanguageType::zhCN;
    tw::Ref<M_Logic::LanguageMgr> _listened;
    tw::ListenerId _listener = 0;
    std::string _reportedFor;  // language and key last reported as missing
};

}  // namespace M_Component
