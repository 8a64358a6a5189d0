#pragma once
// URLs as they may appear in the log: credentials given inside one ("user:secret@host") are
// replaced by "***", also where the URL is quoted inside an error text.
#include <string>

namespace M_Core {

std::string LoggableUrl(const std::string& url);
// The error text with every copy of url in it made loggable.
std::string LoggableReason(std::string reason, const std::string& url);

}  // namespace M_Core
