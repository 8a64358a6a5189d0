#pragma once
// Command line of tidewell-devserver.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "framework/core/_GConst.h"

namespace devserver {

struct DevServerOptions {
    std::string host = "127.0.0.1";                           // loopback unless asked otherwise
    uint16_t port = 0;                                        // 0: any free port (printed on start)
    std::optional<int32_t> seed;                              // unset: a random positive seed per connection
    std::string handshake = _GConst::DEFAULT_TO_SERVER_SEEK;  // what the client sends first
    bool verbose = false;                                     // print every frame in hex
    // Bounds of every read: the handshake and the rest of a started frame must arrive within
    // readTimeout seconds, the next frame within idleTimeout seconds; else the connection is closed.
    double readTimeout = 10;
    double idleTimeout = 300;
};

struct ParsedArgs {
    DevServerOptions options;
    bool help = false;
    std::string error;  // set when the command line is wrong
};

ParsedArgs ParseArgs(const std::vector<std::string>& args);
std::string Usage();

}  // namespace devserver
