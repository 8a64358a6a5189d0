#pragma once
// The player's --strict: counts the errors and exceptions the engine log receives while alive (a
// script error, a missing asset, a bad file), so a game's CI can fail a run that logged one even
// though the game went on. Made before the runtime, so start-up errors count too; stopped when the
// frames end, so the managers' own lines while the game is torn down don't.
#include <ostream>
#include <string>

namespace tw::player {

class StrictLog {
public:
    StrictLog();
    ~StrictLog();
    StrictLog(const StrictLog&) = delete;
    StrictLog& operator=(const StrictLog&) = delete;

    // The run's exit status given the run's own: 1 when errors were logged and the run would
    // otherwise succeed, with one line on err giving their number and the first of them.
    int ExitCode(int runCode, std::ostream& err);

    // Ends the counting (the run is over; what follows is tear-down).
    void Stop();

    int Errors() const { return _errors; }

private:
    int _listener = 0;
    int _errors = 0;
    std::string _first;
};

}  // namespace tw::player
