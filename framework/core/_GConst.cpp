#include "framework/core/_GConst.h"

#include "engine/platform/Application.h"
#include "engine/platform/PackageUrl.h"
#include "framework/core/Log.h"

std::string _GConst::frameworkRoot() {
    return tw::Application::DataPath() + "/" + APP_NAME;
}

bool _GConst::SetWebUrl(const std::string& mWebUrl) {
    // Everything after the scheme must name at least a host, and paths are joined to it as is.
    bool ok = tw::IsRemoteUrl(mWebUrl) && mWebUrl.back() == '/' &&
              mWebUrl.find_first_not_of('/', mWebUrl.find("//") + 2) != std::string::npos &&
              mWebUrl.find_first_of(" \t\r\n") == std::string::npos;
    if (!ok) {
        Log::Error("_GConst", "WEB_URL must be an http(s) URL ending in \"/\"; kept", _webUrl, "refused",
                   mWebUrl);
        return false;
    }
    _webUrl = mWebUrl;
    return true;
}

bool _GConst::SetToServerSeek(const std::string& mToServerSeek) {
    bool ok = mToServerSeek.size() == TO_SERVER_SEEK_LENGTH;
    for (char c : mToServerSeek) ok = ok && c >= 0x20 && c <= 0x7e;
    if (!ok) {
        // The text itself is not logged: it is the servers' shared handshake.
        Log::Error("_GConst", "TO_SERVER_SEEK must be 21 printable ASCII characters; the setting has",
                   static_cast<int64_t>(mToServerSeek.size()), "characters and was refused");
        return false;
    }
    _toServerSeek = mToServerSeek;
    return true;
}

void _GConst::ResetDeploymentValues() {
    _webUrl = DEFAULT_WEB_URL;
    _toServerSeek = DEFAULT_TO_SERVER_SEEK;
}
