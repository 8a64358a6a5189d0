#pragma once
// PackageServer: the game server a package names in its settings, so that its scripts know
// where to connect:
//
//   package.json: {"settings": {"server": {"host": "127.0.0.1", "port": 7700}}}
//
// Scripts see it as the global table PackageServer ({host = ..., port = ...}), or nil when the
// package names no server (see framework/luabridge/NetBindings.h).
#include <optional>
#include <string>

namespace M_Core {

struct PackageServer {
    std::string host;
    int port = 0;

    // The server named by the settings text of a package.json. Nothing when there is none; a
    // "server" entry that is not a non-empty host and a port of 1 to 65535 is nothing too, with
    // the reason in mError.
    static std::optional<PackageServer> FromPackageJson(const std::string& mJsonText, std::string& mError);
    // The same for the running package (the application data folder, a folder or a zip); a
    // reason is logged once per call.
    static std::optional<PackageServer> Read();
};

}  // namespace M_Core
