#pragma once
// Input scripts: a small text format of timed input events, one a line, that the player's
// --input FILE replays through the InputSimulator so a game's UI can be driven headless.
//
//   # comment (blank lines are skipped)
//   <seconds> move X Y                 pointer to (X, Y), screen pixels, origin bottom-left
//   <seconds> down X Y [BUTTON]        press (BUTTON: left, the pointer, by default; right; middle)
//   <seconds> up X Y [BUTTON]          release
//   <seconds> click X Y [BUTTON]       press and release
//   <seconds> drag X1 Y1 X2 Y2 [MOVES] press, MOVES moves (default 10, one a frame), release
//   <seconds> wheel DY [DX]            scroll wheel step
//   <seconds> key NAME                 key down and up (NAME as the window names keys: return, a, left)
//   <seconds> keydown NAME | keyup NAME
//   <seconds> text TEXT                the rest of the line typed as text
//   <seconds> quit [CODE]              ends the run with CODE (default 0)
//
// <seconds> is the run's unscaled time from which the event applies; times never go back.
// Events of one line take one frame each, the following lines wait for them.
#include <string>
#include <vector>

#include "engine/platform/InputSimulator.h"
#include "engine/platform/PlatformResult.h"

namespace tw {

// Largest input script read, and most steps it may expand to.
inline constexpr size_t kMaxInputScriptBytes = 1 << 20;
inline constexpr size_t kMaxInputScriptSteps = 100000;

// Parses a script into its steps. Fails Malformed with one line "FILE:LINE: reason" on the first
// bad line, TooLarge past the size or step limits.
PlatformResult<std::vector<InputStep>> ParseInputScript(const std::string& text, const std::string& file);

}  // namespace tw
