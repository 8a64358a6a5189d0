/*
 * Takes log lines from any thread, echoes them to stderr and hands them to the subscribed
 * listeners. Write delivers directly when it runs on the main thread; elsewhere it queues the
 * message until DispatchPending. One function-local state holds the queue, the listeners and the
 * main thread's id. Until SetMainThread is called, the thread that first touched that state counts
 * as the main one.
 */
#include "engine/platform/Log.h"

#include <cxxabi.h>
#include <execinfo.h>

#include <atomic>
#include <cstdio>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

namespace tw {

namespace {

struct LogState {
    std::mutex mutex;  // guards pending, listeners and nextId; never held while calling out
    std::vector<LogMessage> pending;
    std::map<int, EngineLog::Listener> listeners;
    int nextId = 1;
    std::thread::id mainThread = std::this_thread::get_id();
    bool echo = true;
};

LogState& State() {
    static LogState state;
    return state;
}

// Works on a copy of the listeners, so a callback may log, subscribe or unsubscribe without
// locking the mutex twice; a listener removed meanwhile still gets this message. The map yields
// them by rising id, so in order of subscription.
void Deliver(const LogMessage& message) {
    std::vector<EngineLog::Listener> targets;
    {
        std::lock_guard lock(State().mutex);
        for (auto& [id, l] : State().listeners) targets.push_back(l);
    }
    for (auto& l : targets) l(message);
}

}  // namespace

void EngineLog::Write(LogKind kind, const std::string& text) {
    LogMessage message{text, {}, kind};
    // Naming the frames is the dearest part of a log line (a symbol lookup per frame and library):
    // done only when someone listens, since echo prints the text alone.
    if (kind == LogKind::Error || kind == LogKind::Exception) {
        bool listened;
        {
            std::lock_guard lock(State().mutex);
            listened = !State().listeners.empty();
        }
        // Skip 2 leaves out CaptureStackTrace and Write, so the trace starts at Write's caller.
        if (listened) message.stackTrace = CaptureStackTrace(2);
    }
    if (State().echo) {
        std::string line = text;
        if (line.empty() || line.back() != '\n') line += '\n';
        std::fwrite(line.data(), 1, line.size(), stderr);
        std::fflush(stderr);
    }
    if (OnMainThread()) {
        Deliver(message);
    } else {
        std::lock_guard lock(State().mutex);
        State().pending.push_back(std::move(message));
    }
}

int EngineLog::Subscribe(Listener listener) {
    std::lock_guard lock(State().mutex);
    int id = State().nextId++;
    State().listeners[id] = std::move(listener);
    return id;
}

void EngineLog::Unsubscribe(int id) {
    std::lock_guard lock(State().mutex);
    State().listeners.erase(id);
}

void EngineLog::SetMainThread() {
    std::lock_guard lock(State().mutex);
    State().mainThread = std::this_thread::get_id();
}

bool EngineLog::OnMainThread() {
    std::lock_guard lock(State().mutex);
    return State().mainThread == std::this_thread::get_id();
}

void EngineLog::DispatchPending() {
    std::vector<LogMessage> batch;
    {
        std::lock_guard lock(State().mutex);
        // Messages queued while this batch is being delivered wait for the next call.
        batch.swap(State().pending);
    }
    for (auto& m : batch) Deliver(m);
}

void EngineLog::SetEcho(bool echo) {
    std::lock_guard lock(State().mutex);
    State().echo = echo;
}

std::string EngineLog::CaptureStackTrace(int skip) {
    void* frames[48];
    int count = backtrace(frames, 48);
    char** symbols = backtrace_symbols(frames, count);
    std::string out;
    for (int i = skip; i < count; ++i) {
        std::string sym = symbols ? symbols[i] : "?";
        // "binary(mangled+0x12) [0x...]" -> demangle the part between '(' and '+'.
        auto open = sym.find('('), plus = sym.find('+', open == std::string::npos ? 0 : open);
        // For "app(_Z3foov+0x12) [0x40]", open is 3 and plus is 11, so the 7 characters from 4 on
        // are demangled and the frame reads "app(foo()+0x12) [0x40]". A frame with no name there,
        // such as "app(+0x12)", stays as it is.
        if (open != std::string::npos && plus != std::string::npos && plus > open + 1) {
            std::string mangled = sym.substr(open + 1, plus - open - 1);
            int status = 0;
            char* demangled = abi::__cxa_demangle(mangled.c_str(), nullptr, nullptr, &status);
            if (status == 0 && demangled) sym = sym.substr(0, open + 1) + demangled + sym.substr(plus);
            std::free(demangled);
        }
        out += "  at " + sym + "\n";
    }
    // backtrace_symbols allocates the array and its strings as one block, so a single free
    // releases both.
    std::free(symbols);
    return out;
}

}  // namespace tw

namespace tw {
namespace {
std::atomic<bool> scriptLogEnabled{true};
}
bool ScriptLogSwitch::Enabled() { return scriptLogEnabled; }
void ScriptLogSwitch::Set(bool enabled) { scriptLogEnabled = enabled; }
}  // namespace tw
