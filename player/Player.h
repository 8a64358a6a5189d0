#pragma once
// Runs one game package: sets up the application facts, opens the package, loads its first
// scene and runs frames. Returns the process exit status.
#include <ostream>

#include "player/PlayerOptions.h"

namespace tw::player {

int RunPlayer(const PlayerOptions& options, std::ostream& out, std::ostream& err);

}  // namespace tw::player
