#pragma once
// LanguageMgr: the display texts of the current language, a table from text key to text read from
// the built-in resource "Language/<language>" (a LanguageJsonVo) at initialisation and again at
// every SetType. A missing or unreadable file keeps the previous table. Components that follow the
// language (MuliLanguageText, MuliLanguageImage) listen to onLanguageChanged.
#include <map>
#include <memory>
#include <string>

#include "engine/core/TypeName.h"
#include "engine/ui/UiEvent.h"
#include "framework/core/BaseManager.h"
#include "framework/core/_GLanguageType.h"

namespace M_Logic {

class LanguageMgr : public M_Core::BaseManager {
public:
    TW_TYPE_NAME("M_Logic.LanguageMgr")

    // The text for the key; the empty string before any table was loaded or for an unknown key.
    std::string GetText(const std::string& mKey) const;
    // Whether the current table has the key.
    bool HasText(const std::string& mKey) const;
    // Switches the language and loads its file; onLanguageChanged follows.
    void SetType(_GLanguageType mType);
    _GLanguageType GetType() const { return _type; }
    const std::string& GetName() const { return _name; }
    bool HasTable() const { return _cfg != nullptr; }

    // Raised after every SetType, with the new language.
    tw::UiEvent<_GLanguageType> onLanguageChanged;

    // The file name of a language: "zhCN", "zhTW".
    static std::string LanguageName(_GLanguageType mType);

protected:
    void __OnInit() override;

private:
    void __ReloadJsonFile();

    _GLanguageType _type = _GLanguageType::zhCN;
    std::string _name;
    std::unique_ptr<std::map<std::string, std::string>> _cfg;
};

}  // namespace M_Logic
