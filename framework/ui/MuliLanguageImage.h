#pragma once
// MuliLanguageImage: makes the sprite of its object's Image follow the language. The sprite of a
// language is the built-in resource "Language/<language>/<richLanguageName>" (for example
// Language/zhTW/btn_start.png for the name "btn_start"). It is set when the component is switched
// on, after every language change and by SetRichLanguageType; a language without that picture
// keeps the current sprite and is reported with the path.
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

class MuliLanguageImage : public tw::Behaviour {
public:
    TW_TYPE_NAME("M_Component.MuliLanguageImage")

    std::string richLanguageName;  // the image name

    // Shows the picture of that language.
    void SetRichLanguageType(_GLanguageType mLangType);
    _GLanguageType LangType() const { return _langType; }
    // The resource path of the picture for a language.
    std::string PathFor(_GLanguageType mLangType) const;

    static void Reflect(tw::TypeBuilder<MuliLanguageImage>& t) {
        t.Field("richLanguageName", &MuliLanguageImage::richLanguageName);
    }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void __Apply();

    _GLanguageType _langType = _GLanguageType::zhCN;
    tw::Ref<M_Logic::LanguageMgr> _listened;
    tw::ListenerId _listener = 0;
};

}  // namespace M_Component
