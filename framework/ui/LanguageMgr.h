#pragma once
// LanguageMgr: the display texts of the current language.
#include "engine/core/TypeName.h"
#include "framework/core/BaseManager.h"

namespace M_Logic {

class LanguageMgr : public M_Core::BaseManager {
public:
    TW_TYPE_NAME("M_Logic.LanguageMgr")
};

}  // namespace M_Logic
