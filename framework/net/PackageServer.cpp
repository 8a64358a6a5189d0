/*
 * Finds the game server in the settings of the running package. Read loads package.json from the
 * application data path and FromPackageJson checks it, using the error text to tell a malformed
 * file or entry from one that names no server.
 */
#include "framework/net/PackageServer.h"

#include <nlohmann/json.hpp>

#include "engine/platform/Application.h"
#include "engine/platform/PackageReader.h"
#include "framework/core/Log.h"

namespace M_Core {

std::optional<PackageServer> PackageServer::FromPackageJson(const std::string& mJsonText,
                                                            std::string& mError) {
    mError.clear();
    // With exceptions turned off, a syntax error gives a discarded value instead of a throw.
    nlohmann::json j = nlohmann::json::parse(mJsonText, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        mError = "package.json is not a JSON object";
        return std::nullopt;
    }
    auto settings = j.find("settings");
    if (settings == j.end() || !settings->is_object()) return std::nullopt;
    auto server = settings->find("server");
    if (server == settings->end()) return std::nullopt;
    const std::string shape = "package.json: settings.server must be {\"host\": text, \"port\": 1 to 65535}";
    if (!server->is_object()) {
        mError = shape;
        return std::nullopt;
    }
    auto host = server->find("host");
    auto port = server->find("port");
    // Each type check must precede its get, which throws on a wrong type. The port is compared as
    // 64 bits, so 4294967297 is refused and not cut down to 1 first.
    if (host == server->end() || !host->is_string() || host->get<std::string>().empty() ||
        port == server->end() || !port->is_number_integer() || port->get<int64_t>() < 1 ||
        port->get<int64_t>() > 65535) {
        mError = shape;
        return std::nullopt;
    }
    return PackageServer{host->get<std::string>(), static_cast<int>(port->get<int64_t>())};
}

std::optional<PackageServer> PackageServer::Read() {
    const std::string& root = tw::Application::DataPath();
    if (root.empty()) return std::nullopt;
    tw::PackageData data = tw::PackageReader::Read("jar:file://" + root + "!/package.json");
    if (!data) return std::nullopt;  // not a package (tests, tools): no server
    std::string error;
    auto server = FromPackageJson(data.Text(), error);
    if (!error.empty()) Log::Error("【SOCKET】" + error);
    return server;
}

}  // namespace M_Core
