#pragma once
// The player's --lua FILE: read at start, run once in the game's main Lua state as soon as the
// game's Main has been called (in the late step of that frame). An error raised by the file, or
// a run in which the game never got that far, ends the run with status 1 and one line on err
// naming the file and the reason; the error and its Lua traceback also go to the engine log.
#include <ostream>
#include <string>

namespace tw {
class Runtime;
}

namespace tw::player {

class ScriptRun {
public:
    ScriptRun(std::string file, std::ostream& err) : _file(std::move(file)), _err(err) {}
    ~ScriptRun();
    ScriptRun(const ScriptRun&) = delete;
    ScriptRun& operator=(const ScriptRun&) = delete;

    // Reads the file; false, with the reason in error, when it can't be read.
    bool Load(std::string& error);
    // Watches the runtime's frames for the game's Main.
    void Attach(Runtime& runtime);
    // The run's exit status given the runtime's: 1 when the file failed or never ran.
    int ExitCode(int runtimeCode);

private:
    void RunIfReady();

    std::string _file;
    std::ostream& _err;
    std::string _source;
    Runtime* _runtime = nullptr;
    int _lateStep = 0;
    bool _ran = false;
    bool _failed = false;
};

}  // namespace tw::player
