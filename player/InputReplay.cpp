#include "player/InputReplay.h"

#include <fstream>
#include <iterator>

#include "engine/platform/InputScript.h"

namespace tw::player {

bool ScheduleInputFile(const std::string& file, InputSimulator& simulator, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = file + ": can't read the --input file";
        return false;
    }
    // One byte over the limit is enough to tell the parser the file is too large.
    std::string text(kMaxInputScriptBytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    if (in.bad()) {
        error = file + ": can't read the --input file";
        return false;
    }
    text.resize(static_cast<size_t>(in.gcount()));
    auto steps = ParseInputScript(text, file);
    if (!steps) {
        error = steps.Message();
        return false;
    }
    for (InputStep& s : *steps) simulator.Schedule(std::move(s));
    return true;
}

}  // namespace tw::player
