// tidewell-pack SOURCE OUT: packs a game's source tree into a package (see docs/packaging.md).
#include <iostream>

#include "tools/pack/lib/Packer.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: tidewell-pack SOURCE OUT\n";
        return 2;
    }
    tw::pack::PackOptions options;
    options.source = argv[1];
    options.out = argv[2];
    options.progress = &std::cout;
    auto result = tw::pack::Pack(options);
    for (auto& w : result.warnings) std::cerr << "tidewell-pack: warning: " << w << "\n";
    for (auto& e : result.errors) std::cerr << "tidewell-pack: error: " << e << "\n";
    if (!result.ok) std::cerr << "tidewell-pack: failed, nothing written\n";
    return result.ok ? 0 : 1;
}
