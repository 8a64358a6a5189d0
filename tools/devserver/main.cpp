// tidewell-devserver: a development game server for the Tidewell client (see DevServer.h).
#include <asio/signal_set.hpp>
#include <csignal>
#include <iostream>

#include "tools/devserver/DevServer.h"

int main(int argc, char** argv) {
    // Skips argv[0], the program name, which ParseArgs would report as an unknown argument.
    devserver::ParsedArgs parsed = devserver::ParseArgs(std::vector<std::string>(argv + 1, argv + argc));
    // Tested before the error, so "--help --bogus" prints the usage and exits with 0. Wrong
    // arguments exit with 2, a failed Listen with 1.
    if (parsed.help) {
        std::cout << devserver::Usage();
        return 0;
    }
    if (!parsed.error.empty()) {
        std::cerr << "tidewell-devserver: " << parsed.error << "\n" << devserver::Usage();
        return 2;
    }
    devserver::DevServer server(parsed.options,
                                [](const std::string& line) { std::cout << line << std::endl; });
    uint16_t port = 0;
    try {
        port = server.Listen();
    } catch (const std::exception& e) {
        std::cerr << "tidewell-devserver: cannot listen on " << parsed.options.host << ":"
                  << parsed.options.port << ": " << e.what() << "\n";
        return 1;
    }
    // Prints the port that Listen returned, as the one in the options may be 0.
    std::cout << "tidewell-devserver listening on " << parsed.options.host << ":" << port << std::endl;
    // Uses the server's own context, so the signal handler runs inside Run. Declared after the
    // server, it is destroyed before that context.
    asio::signal_set signals(server.Context(), SIGINT, SIGTERM);
    signals.async_wait([&server](std::error_code, int) { server.Stop(); });
    server.Run();
    return 0;
}
