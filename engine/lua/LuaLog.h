#pragma once
// The binding layer's log lines. Informational output (the layer's own notes and the
// scripts' `print`) obeys tw::ScriptLogSwitch; errors are always written.
#include <string>

namespace tw {

void LogLuaInfo(const std::string& text);
void LogLuaWarning(const std::string& text);
void LogLuaError(const std::string& text);

}  // namespace tw
