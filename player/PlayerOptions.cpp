/*
 * Turns the command line into PlayerOptions, or into a one-line error. ParseOptions walks the
 * arguments once, and an option with a value takes the next argument through a shared helper that
 * moves the loop index on. Numbers and names are checked as they are met, while rules that involve
 * several options wait until the loop has ended, so options may come in any order around the
 * package. Platform and CRC names are kept as text after the check and parsed again by RunPackage.
 */
#include "player/PlayerOptions.h"

#include <charconv>

#include "engine/platform/Application.h"

namespace tw::player {

namespace {
// The whole string must be used up: "12x" stops at the x and is refused. Empty text, a leading
// space or plus sign, and numbers too large for 64 bits fail as well.
bool ParseInt(const std::string& s, int64_t& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}
// std::stof throws when there is no number or it is out of range, and both become false. It also
// stops quietly at trailing text, so the count of used characters is what refuses "0.1s".
bool ParseFloat(const std::string& s, float& out) {
    try {
        size_t used = 0;
        out = std::stof(s, &used);
        return used == s.size();
    } catch (...) {
        return false;
    }
}
}  // namespace

// Written by hand, so a new option needs a line here as well as its branch in ParseOptions, and a
// changed default must be changed here too.
std::string UsageText() {
    return "usage: tidewell PACKAGE [options]\n"
           "Runs a Tidewell game package (a folder or a .zip), headless unless --window is given.\n"
           "\n"
           "options:\n"
           "  --frames N       run N frames, then exit (default: until the game quits)\n"
           "  --fixed-dt S     advance every frame by S seconds instead of real time\n"
           "  --data-dir DIR   writable data folder (default: ~/.local/share/tidewell)\n"
           "  --platform NAME  desktop, android, ios, windows-editor, macos-editor, linux-editor, ...\n"
           "  --seed N         seed the random source with N (a whole number of 0 or more), so a\n"
           "                   fixed-step run repeats exactly; overrides the package's settings.seed\n"
           "  --bundle-crc M   check bundle entries' CRC-32: downloaded (default: bundles from the\n"
           "                   data folder), always or never\n"
           "  --lua FILE       after the game's Main returns, run FILE in the game's Lua state\n"
           "  --lua-process-commands  keep os.execute and io.popen in the game's Lua state (local\n"
           "                   tools only: a package's scripts could then run any command)\n"
           "  --input FILE     replay the timed input events of FILE (one a line: TIME EVENT ARGS)\n"
           "  --dump-tree      print the live scene tree on exit\n"
           "  --window         show a desktop window\n"
           "  --screenshot F   save the last frame as F at exit: PNG, or BMP when F ends in .bmp;\n"
           "                   without --window it is drawn offscreen (no display needed)\n"
           "  --screenshot-frame N  take the screenshot right after frame N (1 is the first)\n"
           "  --audio OUT      device or silent (default: device with --window, else silent);\n"
           "                   a device that doesn't open falls back to silent\n"
           "  --strict         exit with status 1 when any error was logged during the run (a\n"
           "                   script error, a missing asset), even if the game went on\n"
           "  --help           show this text\n";
}

std::optional<PlayerOptions> ParseOptions(const std::vector<std::string>& args, std::string& error) {
    PlayerOptions o;
    // Moves i to the value, so the loop's own increment then skips past it. The next argument is
    // taken whatever it looks like: "--lua --strict" names a file "--strict" and doesn't turn
    // strict on.
    auto value = [&](size_t& i, const std::string& name) -> std::optional<std::string> {
        if (i + 1 >= args.size()) {
            error = "option " + name + " needs a value";
            return std::nullopt;
        }
        return args[++i];
    };
    // A repeated option overwrites the earlier one, so "--seed 1 --seed 2" leaves 2. The package
    // is the exception: a second one is an error.
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            // Parsing goes on after this, so a bad argument later on the line still gives an error
            // instead of the help.
            o.help = true;
        } else if (a == "--frames") {
            auto v = value(i, a);
            if (!v) return std::nullopt;
            // 0 is allowed and is the same as leaving the option out: run until something quits.
            if (!ParseInt(*v, o.frames) || o.frames < 0) {
                error = "--frames needs a whole number of 0 or more, got '" + *v + "'";
                return std::nullopt;
            }
        } else if (a == "--fixed-dt") {
            auto v = value(i, a);
            if (!v) return std::nullopt;
            // 0 is refused because a fixedDt of 0 stands for real time in PlayerOptions.
            if (!ParseFloat(*v, o.fixedDt) || o.fixedDt <= 0) {
                error = "--fixed-dt needs a positive number of seconds, got '" + *v + "'";
                return std::nullopt;
            }
        } else if (a == "--data-dir") {
            auto v = value(i, a);
            if (!v) return std::nullopt;
            o.dataDir = *v;
        } else if (a == "--platform") {
            auto v = value(i, a);
            if (!v) return std::nullopt;
            RuntimePlatform p;
            // The parsed value is used only for the check and then dropped.
            if (!Application::ParsePlatform(*v, p)) {
                error = "unknown platform '" + *v + "'";
                return std::nullopt;
            }
            o.platform = *v;
        } else if (a == "--seed") {
            auto v = value(i, a);
            if (!v) return std::nullopt;
            uint64_t seed = 0;
            // Parsed as unsigned instead of through ParseInt, which is signed:
            // 18446744073709551615 fits here but would overflow there. A minus sign is refused by
            // from_chars itself.
            auto [p, ec] = std::from_chars(v->data(), v->data() + v->size(), seed);
            if (ec != std::errc() || p != v->data() + v->size() || v->empty()) {
                error = "--seed needs a whole number of 0 or more, got '" + *v + "'";
                return std::nullopt;
            }
            o.seed = seed;
        } else if (a == "--bundle-crc") {
            auto v = value(i, a);
            if (!v) return std::nullopt;
            Application::BundleCrcCheck check;
            if (!Application::ParseBundleCrc(*v, check)) {
                error = "--bundle-crc needs downloaded, always or never, got '" + *v + "'";
                return std::nullopt;
            }
            o.bundleCrc = *v;
        } else if (a == "--lua") {
            auto v = value(i, a);
            if (!v) return std::nullopt;
            o.luaFile = *v;
        } else if (a == "--lua-process-commands") {
            o.luaProcessCommands = true;
        } else if (a == "--input") {
            auto v = value(i, a);
            if (!v) return std::nullopt;
            o.inputFile = *v;
        } else if (a == "--strict") {
            o.strict = true;
        } else if (a == "--dump-tree") {
            o.dumpTree = true;
        } else if (a == "--window") {
            o.window = true;
        } else if (a == "--screenshot") {
            auto v = value(i, a);
            if (!v) return std::nullopt;
            o.screenshot = *v;
        } else if (a == "--screenshot-frame") {
            auto v = value(i, a);
            if (!v) return std::nullopt;
            // Frames count from 1, and 0 is the default that means the last frame.
            if (!ParseInt(*v, o.screenshotFrame) || o.screenshotFrame < 1) {
                error = "--screenshot-frame needs a whole number of 1 or more, got '" + *v + "'";
                return std::nullopt;
            }
        } else if (a == "--audio") {
            auto v = value(i, a);
            if (!v) return std::nullopt;
            // No value can be given for the default: the field stays empty only when the option is
            // absent, and RunPackage then follows --window.
            if (*v != "device" && *v != "silent") {
                error = "--audio needs device or silent, got '" + *v + "'";
                return std::nullopt;
            }
            o.audio = *v;
        } else if (!a.empty() && a[0] == '-') {
            // Comes after the known options, so whatever still starts with a dash is refused, a
            // lone "-" included. A package whose name starts with a dash has to be written as
            // "./-name".
            error = "unknown option '" + a + "'";
            return std::nullopt;
        } else if (o.package.empty()) {
            // An empty argument lands here too and leaves the package empty, so alone it ends in
            // "no package given".
            o.package = a;
        } else {
            error = "more than one package given ('" + o.package + "' and '" + a + "')";
            return std::nullopt;
        }
    }
    // Checked after the loop because --screenshot may come after --screenshot-frame.
    if (o.screenshotFrame > 0 && o.screenshot.empty()) {
        error = "--screenshot-frame needs --screenshot";
        return std::nullopt;
    }
    // Help needs no package, so "--help" alone parses successfully.
    if (!o.help && o.package.empty()) {
        error = "no package given";
        return std::nullopt;
    }
    return o;
}

}  // namespace tw::player
