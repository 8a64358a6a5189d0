/*
 * Keeps a running count and the first error's first line through a log subscription that lasts
 * from construction to Stop. ExitCode stops first, so the count is final when it is judged.
 */
#include "player/StrictLog.h"

#include "engine/platform/Log.h"

namespace tw::player {

StrictLog::StrictLog() {
    _listener = EngineLog::Subscribe([this](const LogMessage& m) {
        if (m.kind != LogKind::Error && m.kind != LogKind::Exception) return;
        if (_errors++ == 0) _first = m.text.substr(0, m.text.find('\n'));
    });
}

StrictLog::~StrictLog() {
    Stop();
}

void StrictLog::Stop() {
    // Lets ExitCode and the destructor both call Stop.
    if (_listener == 0) return;
    EngineLog::DispatchPending();  // errors other threads wrote during the last frame
    EngineLog::Unsubscribe(_listener);
    _listener = 0;
}

int StrictLog::ExitCode(int runCode, std::ostream& err) {
    Stop();
    if (_errors == 0) return runCode;
    err << "tidewell: --strict: " << _errors << (_errors == 1 ? " error was" : " errors were")
        << " logged during the run; the first: " << _first << "\n";
    // A run that failed by itself keeps its code: 3 stays 3.
    return runCode == 0 ? 1 : runCode;
}

}  // namespace tw::player
