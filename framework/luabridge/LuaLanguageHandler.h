#pragma once
// LuaLanguageHandler: the scripts' door to the language manager, which stays hidden itself (a
// script can't remove it or reach its table): the current language's texts and the switch.
#include <string>

#include "framework/core/_GLanguageType.h"

namespace M_Logic {

class LuaLanguageHandler {
public:
    // The current language's text for the key; the empty string when there is none.
    static std::string GetText(const std::string& mKey);
    // Switches the language: its file is loaded and every MuliLanguageText and MuliLanguageImage
    // follows.
    static void SetType(_GLanguageType mType);
    static _GLanguageType GetType();
};

}  // namespace M_Logic
