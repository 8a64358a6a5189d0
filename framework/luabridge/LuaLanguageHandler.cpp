/*
 * Forwards text lookups and language changes from scripts to the running language manager, and
 * throws when there is none.
 */
#include "framework/luabridge/LuaLanguageHandler.h"

#include <stdexcept>

#include "framework/core/G.h"
#include "framework/ui/LanguageMgr.h"

namespace M_Logic {

namespace {
// The operation name goes into the error, so the message tells which script call failed.
LanguageMgr& Mgr(const char* operation) {
    LanguageMgr* mgr = _G::languageMgr.Get();
    if (!mgr) throw std::runtime_error(std::string("LuaLanguageHandler.") + operation + ": no language manager is running");
    return *mgr;
}
}  // namespace

std::string LuaLanguageHandler::GetText(const std::string& mKey) {
    return Mgr("GetText").GetText(mKey);
}

void LuaLanguageHandler::SetType(_GLanguageType mType) {
    // An enum can hold a number that none of its names stands for, so the value is checked before
    // the manager is reached.
    if (mType != _GLanguageType::zhCN && mType != _GLanguageType::zhTW)
        throw std::runtime_error("LuaLanguageHandler.SetType: " + std::to_string(static_cast<int>(mType)) +
                                 " is not a _GLanguageType value");
    Mgr("SetType").SetType(mType);
}

_GLanguageType LuaLanguageHandler::GetType() {
    return Mgr("GetType").GetType();
}

}  // namespace M_Logic
