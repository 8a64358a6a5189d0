/*
 * Loads the text table for the chosen language and answers lookups from it. Initialisation and
 * SetType both go through __ReloadJsonFile, which replaces the table only once a complete new one
 * has been built.
 */
#include "framework/ui/LanguageMgr.h"

#include "engine/assets/Resources.h"
#include "engine/assets/TextAsset.h"
#include "engine/platform/Log.h"
#include "framework/core/G.h"
#include "framework/core/Log.h"
#include "framework/core/LogicSetting.h"
#include "framework/ui/LanguageJsonVo.h"

namespace M_Logic {

std::string LanguageMgr::LanguageName(_GLanguageType mType) {
    switch (mType) {
        case _GLanguageType::zhCN:
            return "zhCN";
        case _GLanguageType::zhTW:
            return "zhTW";
    }
    return std::to_string(static_cast<int>(mType));
}

void LanguageMgr::__OnInit() {
    // Without a settings component the default language stays selected.
    if (M_Component::LogicSetting* setting = _G::setting.Get()) _type = setting->languageType;
    __ReloadJsonFile();
}

std::string LanguageMgr::GetText(const std::string& mKey) const {
    if (!_cfg) return "";
    auto it = _cfg->find(mKey);
    return it == _cfg->end() ? std::string() : it->second;
}

bool LanguageMgr::HasText(const std::string& mKey) const {
    return _cfg && _cfg->count(mKey) != 0;
}

void LanguageMgr::SetType(_GLanguageType mType) {
    _type = mType;
    // The type is set first because the file path is derived from it. Listeners are told even if
    // the load failed, and then still read the previous texts.
    __ReloadJsonFile();
    onLanguageChanged.Invoke(_type);
}

void LanguageMgr::__ReloadJsonFile() {
    const std::string name = LanguageName(_type);
    const std::string path = "Language/" + name;
    auto* file = tw::Resources::Load<tw::TextAsset>(path);
    if (!file) {
        Log::Error("加载json语言包报错，不存在语言包" + name + "的json文件");
        return;
    }
    LanguageJsonVo vo;
    std::string error;
    if (!ParseLanguageJson(file->Text(), vo, error)) {
        tw::EngineLog::Error("Language file " + path + ": " + error + "; the previous texts stay in use");
        return;
    }
    _name = vo.name;
    // A file without entries changes the display name but leaves the earlier table in use.
    if (vo.info.empty()) return;
    auto table = std::make_unique<std::map<std::string, std::string>>();
    std::map<std::string, bool> reported;
    for (auto& entry : vo.info) {
        // emplace doesn't overwrite, so the first text wins; a key that appears three times is
        // reported once.
        if (table->emplace(entry.key, entry.value).second) continue;
        if (!reported[entry.key])
            tw::EngineLog::Error("Language file " + path + ": the key '" + entry.key +
                                 "' appears more than once; its first text is kept");
        reported[entry.key] = true;
    }
    _cfg = std::move(table);
}

}  // namespace M_Logic
