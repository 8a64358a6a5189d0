/*
 * Masks the credentials of a URL by text search alone, and carries the same mask into messages
 * that quote it.
 */
#include "framework/update/LoggableUrl.h"

namespace M_Core {

std::string LoggableUrl(const std::string& url) {
    auto scheme = url.find("://");
    if (scheme == std::string::npos) return url;
    auto hostStart = scheme + 3;
    auto hostEnd = url.find_first_of("/?#", hostStart);
    auto at = url.rfind('@', hostEnd == std::string::npos ? url.size() : hostEnd);
    if (at == std::string::npos || at < hostStart) return url;
    return url.substr(0, hostStart) + "***" + url.substr(at);
}

std::string LoggableReason(std::string reason, const std::string& url) {
    const std::string shown = LoggableUrl(url);
    if (shown == url) return reason;
    // The search resumes behind the inserted text, so a replacement is not scanned again.
    for (auto at = reason.find(url); at != std::string::npos; at = reason.find(url, at + shown.size()))
        reason.replace(at, url.size(), shown);
    return reason;
}

}  // namespace M_Core
