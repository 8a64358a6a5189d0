/*
 * Builds each log line and hands it to the engine log; the file is fed from the other end, by a
 * subscription to that log. A call passes its gate, is formatted with the current clock and goes
 * to tw::EngineLog, which calls back into __WriteLogContent once DoInit has turned saving on. The
 * gates, the pending text, the file path and the clock are static state shared by every caller.
 */
#include "framework/core/Log.h"

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/platform/Application.h"

bool Log::showLogEnable = true;
bool Log::warnLogEnable = true;
bool Log::errorLogEnable = true;
std::string Log::_logContent;
std::string Log::_logFilePath;

namespace {
std::tm LocalNow() {
    std::time_t t = std::time(nullptr);
    std::tm out{};
    localtime_r(&t, &out);
    return out;
}
// The function-local static is built on first use, so logging works even during the static
// initialisation of another source file.
std::function<std::tm()>& Clock() {
    static std::function<std::tm()> clock = LocalNow;
    return clock;
}
// Result of the one Subscribe call; 0 is read as not subscribed yet, which keeps a repeated DoInit
// from writing each message twice.
int subscription = 0;
}  // namespace

std::string LogValue::FormatNumber(double value) {
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    return ec == std::errc() ? std::string(buf, end) : std::to_string(value);
}

void Log::DoInit(bool mLuaLogEnable, bool mShowLogEnable, bool mWarnLogEnable, bool mErrorLogEnable,
                 bool mSaveLogEnable) {
    showLogEnable = mShowLogEnable;
    warnLogEnable = mWarnLogEnable;
    errorLogEnable = mErrorLogEnable;
    tw::ScriptLogSwitch::Set(mLuaLogEnable);
    if (!mSaveLogEnable) return;
    // The path must be set before subscribing, since the callback drops messages while it is
    // empty.
    _logFilePath = __GetLogFilePath();
    if (subscription == 0)
        subscription = tw::EngineLog::Subscribe(
            [](const tw::LogMessage& m) { __WriteLogContent(m.text, m.stackTrace, m.kind); });
}

// An empty mark suppresses the line even when arguments are given.
void Log::ShowArgs(const std::string& mMark, const std::vector<LogValue>& mArgs) {
    if (mMark.empty() || !showLogEnable) return;
    tw::EngineLog::Info(__FormatString(mMark, mArgs));
}

void Log::ShowWithColorArgs(const std::string& mColor, const std::string& mMark,
                            const std::vector<LogValue>& mArgs) {
    if (mMark.empty() || !showLogEnable) return;
    tw::EngineLog::Info(__FormatColor(mColor, __FormatString(mMark, mArgs)));
}

void Log::WarnArgs(const std::string& mMark, const std::vector<LogValue>& mArgs) {
    if (mMark.empty() || !warnLogEnable) return;
    tw::EngineLog::Warning(__FormatString(mMark, mArgs));
}

void Log::ErrorArgs(const std::string& mMark, const std::vector<LogValue>& mArgs) {
    if (mMark.empty() || !errorLogEnable) return;
    tw::EngineLog::Error(__FormatString(mMark, mArgs));
}

// The colour is ignored, so coloured lines read like plain ones.
std::string Log::__FormatColor(const std::string&, const std::string& mObj) { return mObj; }

// With mark "Load" and arguments "a" and 1 at 09:05:07 on 3 December, the time part is
// "09:05:07-3/12" (day before month) and the tail is "Load", a tab, "a, 1" and a newline.
std::string Log::__FormatString(const std::string& msg, const std::vector<LogValue>& mArgs) {
    std::string args;
    for (size_t i = 0; i < mArgs.size(); ++i) {
        if (i) args += ", ";
        args += mArgs[i].Text();
    }
    std::tm now = Clock()();
    char time[32];
    std::snprintf(time, sizeof time, "%02d:%02d:%02d-%d/%d", now.tm_hour, now.tm_min, now.tm_sec, now.tm_mday,
                  now.tm_mon + 1);
    return "CLOG\u3010" + std::string(time) + "\u3011" + msg + "\t" + args + "\n";
}

void Log::__WriteLogContent(const std::string& mContent, const std::string& mStackTrace, tw::LogKind mType) {
    if (_logFilePath.empty()) return;
    _logContent += mContent + "\n";
    // Stack traces are kept for errors and exceptions alone.
    if (mType == tw::LogKind::Error || mType == tw::LogKind::Exception) _logContent += mStackTrace + "\n";
    if (_logContent.empty()) return;
    std::ofstream out(_logFilePath, std::ios::app | std::ios::binary);
    out << _logContent << "\n";
    // Closing flushes the buffer, so a write that fails late still shows in the stream state
    // tested next.
    out.close();
    // A failed write keeps the text; it goes out ahead of the next message's text.
    if (!out) return;
    _logContent.clear();
}

std::string Log::__GetLogFilePath() {
    std::string folder = tw::Application::PersistentDataPath() + "/Temp_Logs/";
    std::error_code ec;
    // The error_code overload keeps a folder that can't be made from throwing out of DoInit.
    std::filesystem::create_directories(folder, ec);
    std::tm now = Clock()();
    // Twelve-hour form: 0 and 12 both give 12, 15 gives 3.
    int hour12 = now.tm_hour % 12 == 0 ? 12 : now.tm_hour % 12;
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%04d%02d%02d%02d%02d%02d", now.tm_year + 1900, now.tm_mon + 1,
                  now.tm_mday, hour12, now.tm_min, now.tm_sec);
    return folder + "/log_" + stamp + ".txt";
}

// An empty function brings back the real clock.
void Log::SetClock(std::function<std::tm()> clock) { Clock() = clock ? std::move(clock) : LocalNow; }

// The engine subscription stays in place; with the path cleared its callback returns at once.
void Log::Reset() {
    showLogEnable = warnLogEnable = errorLogEnable = true;
    _logContent.clear();
    _logFilePath.clear();
    Clock() = LocalNow;
}
