#pragma once
// The player's --input FILE: an input script (engine/platform/InputScript.h) read at start and
// queued on the runtime's simulated input, so its events reach the game as a window's would.
#include <string>

namespace tw {
class InputSimulator;
}

namespace tw::player {

// False, with one line naming the file (and the line) in error, when it can't be read or parsed;
// nothing is queued then.
bool ScheduleInputFile(const std::string& file, InputSimulator& simulator, std::string& error);

}  // namespace tw::player
