// tidewell-pack SOURCE OUT: packs a game's source tree into a package (see docs/packaging.md).
#include <iostream>
#include <string_view>

#include "tools/pack/lib/Packer.h"

namespace {

constexpr std::string_view kUsage = "usage: tidewell-pack [--legacy-bundles] SOURCE OUT\n";

// The exit statuses and option names given here must be kept in step with main.
constexpr std::string_view kHelp =
    "Packs a game's source tree into a package that the tidewell player runs.\n"
    "\n"
    "  SOURCE   the source tree: package.json, app.json, scenes/, Resources/,\n"
    "           StreamingAssets/ and BundleResources/ (the asset sources)\n"
    "  OUT      the package folder to write; it must lie outside SOURCE\n"
    "\n"
    "Every asset under BundleResources/ becomes an asset bundle named by its content hash in\n"
    "OUT/assets/bundles/, beside manifest.json and app.txt (written from app.json). Everything\n"
    "is checked first: when any source is wrong nothing is written, every problem is printed as\n"
    "'tidewell-pack: error: <file>: <reason>' and the exit status is 1. Warnings do not stop\n"
    "the run. The same sources always give the same bytes.\n"
    "\n"
    "StreamingAssets/ gets files.txt, one 'path|md5' line per file in it, for the older\n"
    "file-list update.\n"
    "\n"
    "Options:\n"
    "  --legacy-bundles  also write every bundle as StreamingAssets/<kind>/<name>.u3d with\n"
    "                    the bundle manifest StreamingAssets/StreamingAssets\n"
    "  -h, --help        show this text and exit\n"
    "\n"
    "Exit status: 0 packed, 1 a source is wrong, 2 a wrong command line.\n"
    "See docs/packaging.md for the source layout and the limits.\n";

}  // namespace

// Reads the command line, runs the packer once and turns its result into messages and an exit
// status.
int main(int argc, char** argv) {
    // Help counts only as the sole argument; after --legacy-bundles it falls through to the usage
    // error below.
    if (argc == 2 && (std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "-h")) {
        std::cout << kUsage << "\n" << kHelp;
        return 0;
    }
    tw::pack::PackOptions options;
    // Index of SOURCE in argv; the option moves it from 1 to 2.
    int first = 1;
    if (argc > 1 && std::string_view(argv[1]) == "--legacy-bundles") {
        options.legacyBundles = true;
        first = 2;
    }
    // Exactly two arguments must remain: 3 - 1 without the option, 4 - 2 with it. The option is
    // looked for only in first place, so putting it after OUT leaves three and ends here.
    if (argc - first != 2) {
        std::cerr << kUsage << "Try 'tidewell-pack --help' for more.\n";
        return 2;
    }
    options.source = argv[first];
    options.out = argv[first + 1];
    // Progress goes to standard output and problems to standard error, so a script can redirect
    // them separately.
    options.progress = &std::cout;
    auto result = tw::pack::Pack(options);
    // Warnings are printed whether or not the run succeeded.
    for (auto& w : result.warnings) std::cerr << "tidewell-pack: warning: " << w << "\n";
    for (auto& e : result.errors) std::cerr << "tidewell-pack: error: " << e << "\n";
    if (!result.ok) std::cerr << "tidewell-pack: failed, nothing written\n";
    // The status follows ok alone, so warnings with ok set still give 0.
    return result.ok ? 0 : 1;
}
