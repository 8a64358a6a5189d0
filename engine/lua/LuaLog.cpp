/*
 * Passes the binding layer's messages to EngineLog; only informational text depends on
 * ScriptLogSwitch.
 */
#include "engine/lua/LuaLog.h"

#include "engine/platform/Log.h"

namespace tw {

void LogLuaInfo(const std::string& text) {
    if (ScriptLogSwitch::Enabled()) EngineLog::Info(text);
}

void LogLuaWarning(const std::string& text) {
    EngineLog::Warning(text);
}

void LogLuaError(const std::string& text) {
    EngineLog::Error(text);
}

}  // namespace tw
