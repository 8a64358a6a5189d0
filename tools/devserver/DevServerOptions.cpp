/*
 * Turns the command line into a ParsedArgs and supplies the usage text. The words are read once
 * from left to right, a repeated option overrides the earlier one, and the first error ends the
 * pass. Nothing is printed here: the caller looks at the help flag and the error text and decides
 * what to do.
 */
#include "tools/devserver/DevServerOptions.h"

#include <charconv>

namespace devserver {

namespace {
// Accepts the text only if the number uses all of it, so "80x" fails. The type of out sets the
// range: for a uint16_t both "65536" and "-1" fail. A leading space or plus sign fails too.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && ptr == text.data() + text.size() && !text.empty();
}
}  // namespace

// The defaults in this text are typed by hand and must be kept in step with DevServerOptions.
std::string Usage() {
    return "usage: tidewell-devserver [--host 127.0.0.1] [--port N] [--seed S] [--handshake TEXT]\n"
           "                          [--read-timeout SECONDS] [--idle-timeout SECONDS] [--verbose]\n"
           "  --host       address to listen on (default 127.0.0.1)\n"
           "  --port       port to listen on; 0 picks a free one (default 0)\n"
           "  --seed       scrambling seed sent to every client (default: random, positive)\n"
           "  --handshake  text the client must send first (default: the client's built-in text)\n"
           "  --read-timeout  seconds the handshake, or the rest of a started frame, may take (default 10)\n"
           "  --idle-timeout  seconds a client may stay silent between frames (default 300)\n"
           "  --verbose    print every frame in hex with its direction\n"
           "Frames a client sends before the seed has gone out are read as they are (a client scrambles\n"
           "only once it holds the seed); later frames are unscrambled with the seed's key stream.\n"
           "A connection that passes a bound is closed with a log line.\n";
}

// Expects the arguments without the program name. After an error, the options hold whatever was
// read up to that point.
ParsedArgs ParseArgs(const std::vector<std::string>& args) {
    ParsedArgs parsed;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Takes the next word whatever it looks like and moves i past it, so "--host --verbose"
        // sets the host to "--verbose". At the end of the list it sets the error and returns
        // false.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                parsed.error = arg + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string text;
        if (arg == "--help" || arg == "-h") {
            parsed.help = true;
        } else if (arg == "--verbose") {
            parsed.options.verbose = true;
        } else if (arg == "--host") {
            if (!value(parsed.options.host)) break;
        } else if (arg == "--port") {
            if (!value(text)) break;
            if (!ParseNumber(text, parsed.options.port)) {
                parsed.error = "--port: '" + text + "' is not a port number (0 to 65535)";
                break;
            }
        } else if (arg == "--seed") {
            if (!value(text)) break;
            // Zero and negative seeds are accepted on purpose of the type alone; SendSeed handles
            // them without a key stream. Without this option the seed stays unset and is random
            // for each connection.
            int32_t seed = 0;
            if (!ParseNumber(text, seed)) {
                parsed.error = "--seed: '" + text + "' is not a 32-bit integer";
                break;
            }
            parsed.options.seed = seed;
        } else if (arg == "--read-timeout" || arg == "--idle-timeout") {
            if (!value(text)) break;
            double seconds = 0;
            auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), seconds);
            // Written as !(seconds > 0) so that "nan", which from_chars accepts, is refused as
            // well; "inf" fails the upper limit.
            if (text.empty() || ec != std::errc() || ptr != text.data() + text.size() || !(seconds > 0) ||
                seconds > 86400) {
                parsed.error = arg + ": '" + text + "' is not a number of seconds (above 0, at most 86400)";
                break;
            }
            (arg == "--read-timeout" ? parsed.options.readTimeout : parsed.options.idleTimeout) = seconds;
        } else if (arg == "--handshake") {
            if (!value(parsed.options.handshake)) break;
            // An empty text would make the handshake a read of zero bytes, which any client
            // passes.
            if (parsed.options.handshake.empty()) {
                parsed.error = "--handshake: the text must not be empty";
                break;
            }
        } else {
            parsed.error = "unknown argument '" + arg + "'";
            break;
        }
    }
    return parsed;
}

}  // namespace devserver
