#pragma once
// The engine's log channels. Any thread may write; every message is printed to stderr at once
// and delivered to log-message subscribers on the main thread at the next frame start
// (messages written on the main thread itself are delivered at once).
#include <functional>
#include <string>

namespace tw {

enum class LogKind { Info, Warning, Error, Exception };

struct LogMessage {
    std::string text;
    std::string stackTrace;  // native stack trace; filled for errors and exceptions while anyone listens
    LogKind kind = LogKind::Info;
};

class EngineLog {
public:
    using Listener = std::function<void(const LogMessage&)>;

    static void Info(const std::string& text) { Write(LogKind::Info, text); }
    static void Warning(const std::string& text) { Write(LogKind::Warning, text); }
    static void Error(const std::string& text) { Write(LogKind::Error, text); }
    static void Exception(const std::string& text) { Write(LogKind::Exception, text); }
    static void Write(LogKind kind, const std::string& text);

    // Subscribes to the main-thread log-message notification; returns an id for Unsubscribe.
    static int Subscribe(Listener listener);
    static void Unsubscribe(int id);

    // Marks the calling thread as the main thread (done by the runtime).
    static void SetMainThread();
    static bool OnMainThread();
    // Delivers messages written on other threads; called by the runtime at frame start.
    static void DispatchPending();

    // Turns stderr printing on or off (tests that check output may keep it on).
    static void SetEcho(bool echo);

    static std::string CaptureStackTrace(int skip = 1);
};

}  // namespace tw

namespace tw {
// The Lua binding layer's own log switch (set by the framework's log set-up).
class ScriptLogSwitch {
public:
    static bool Enabled();
    static void Set(bool enabled);
};
}  // namespace tw
