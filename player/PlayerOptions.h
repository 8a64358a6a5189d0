#pragma once
// Command line of the player.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tw::player {

struct PlayerOptions {
    std::string package;
    int64_t frames = 0;     // 0: until something quits
    float fixedDt = 0;      // 0: real time paced to the target frame rate
    std::string dataDir;    // empty: the per-user folder
    std::string platform = "desktop";
    std::string bundleCrc = "downloaded";  // which bundles have their entries' CRC checked
    bool dumpTree = false;
    std::string luaFile;
    bool luaProcessCommands = false;  // keep os.execute and io.popen in the game's Lua state
    std::string inputFile;  // input script replayed through the simulated input
    bool window = false;
    std::string screenshot;       // a PNG (BMP by extension) of the last frame, or of screenshotFrame
    int64_t screenshotFrame = 0;  // 0: the last frame
    std::string audio;       // "device" or "silent"; empty: device with --window, else silent
    std::optional<uint64_t> seed;  // seeds the engine's random source (over the package's seed)
    bool strict = false;           // any error logged during the run makes the exit status non-zero
    bool help = false;
};

// Parses argv; on a bad command line returns nothing and sets error to one line naming it.
std::optional<PlayerOptions> ParseOptions(const std::vector<std::string>& args, std::string& error);
std::string UsageText();

}  // namespace tw::player
