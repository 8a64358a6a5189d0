/*
 * Table-driven check of how the server address is read from a package's JSON. Each case runs
 * through PackageServer::FromPackageJson with a fresh error string, and the result and the error
 * are compared separately. That keeps three outcomes apart: a server, no server because none is
 * configured, and no server because the text is malformed.
 */
#include "framework/net/PackageServer.h"

#include <gtest/gtest.h>

namespace {

using M_Core::PackageServer;

TEST(PackageServerTest, SettingsNameAServerOnlyWithAHostAndAValidPort) {
    struct Case {
        const char* json;
        const char* host;  // null: no server
        int port;
        bool error;
    };
    // The port edges are 65535, accepted, against 0 and 65536, refused. A port written as text is
    // an error too, while an extra key such as "note" is ignored.
    const Case cases[] = {
        {R"({"settings": {"server": {"host": "127.0.0.1", "port": 7700}}})", "127.0.0.1", 7700, false},
        {R"({"settings": {"server": {"host": "game.example", "port": 65535, "note": 1}}})", "game.example",
         65535, false},
        {R"({"scenes": ["boot"]})", nullptr, 0, false},
        {R"({"settings": {"webUrl": "http://127.0.0.1/"}})", nullptr, 0, false},
        {R"({"settings": {"server": "127.0.0.1:7700"}})", nullptr, 0, true},
        {R"({"settings": {"server": {"host": "", "port": 7700}}})", nullptr, 0, true},
        {R"({"settings": {"server": {"host": "h", "port": 0}}})", nullptr, 0, true},
        {R"({"settings": {"server": {"host": "h", "port": 65536}}})", nullptr, 0, true},
        {R"({"settings": {"server": {"host": "h", "port": "7700"}}})", nullptr, 0, true},
        {R"({"settings": {"server": {"port": 7700}}})", nullptr, 0, true},
        {"{ not json", nullptr, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        std::string error;
        auto server = PackageServer::FromPackageJson(c.json, error);
        EXPECT_EQ(server.has_value(), c.host != nullptr);
        if (server) {
            EXPECT_EQ(server->host, c.host);
            EXPECT_EQ(server->port, c.port);
        }
        EXPECT_EQ(!error.empty(), c.error) << error;
    }
}

}  // namespace
