// tidewell: the player. Runs a game package headless (or in a window with --window).
#include <iostream>
#include <string>
#include <vector>

#include "player/Player.h"
#include "player/PlayerOptions.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = tw::player::ParseOptions(args, error);
    if (!options) {
        std::cerr << "tidewell: " << error << "\n" << tw::player::UsageText();
        return 2;
    }
    if (options->help) {
        std::cout << tw::player::UsageText();
        return 0;
    }
    return tw::player::RunPlayer(*options, std::cout, std::cerr);
}
