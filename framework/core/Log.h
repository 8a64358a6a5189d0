#pragma once
// Log: the framework's one logging facility. Three gates, the fixed "CLOG【time】mark\targs\n"
// line format, and an optional per-start log file that receives every engine log message.
#include <ctime>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/platform/Log.h"
#include "framework/core/LogValue.h"

class Log {
public:
    static inline const std::string BLUE = "#1871A4FF";
    static inline const std::string GREEN = "#1CBF31FF";

    static bool showLogEnable;
    static bool warnLogEnable;
    static bool errorLogEnable;

    static void DoInit(bool mLuaLogEnable, bool mShowLogEnable, bool mWarnLogEnable, bool mErrorLogEnable,
                       bool mSaveLogEnable);

    template <class... A>
    static void Show(const std::string& mMark, const A&... mArgs) {
        ShowArgs(mMark, {LogValue(mArgs)...});
    }
    template <class... A>
    static void ShowWithColor(const std::string& mColor, const std::string& mMark, const A&... mArgs) {
        ShowWithColorArgs(mColor, mMark, {LogValue(mArgs)...});
    }
    template <class... A>
    static void ShowBlue(const std::string& mMark, const A&... mArgs) {
        ShowWithColorArgs(BLUE, mMark, {LogValue(mArgs)...});
    }
    template <class... A>
    static void ShowGreen(const std::string& mMark, const A&... mArgs) {
        ShowWithColorArgs(GREEN, mMark, {LogValue(mArgs)...});
    }
    template <class... A>
    static void Warn(const std::string& mMark, const A&... mArgs) {
        WarnArgs(mMark, {LogValue(mArgs)...});
    }
    template <class... A>
    static void Error(const std::string& mMark, const A&... mArgs) {
        ErrorArgs(mMark, {LogValue(mArgs)...});
    }

    // The same operations with an argument list built at run time (scripts use these).
    static void ShowArgs(const std::string& mMark, const std::vector<LogValue>& mArgs);
    static void ShowWithColorArgs(const std::string& mColor, const std::string& mMark,
                                  const std::vector<LogValue>& mArgs);
    static void WarnArgs(const std::string& mMark, const std::vector<LogValue>& mArgs);
    static void ErrorArgs(const std::string& mMark, const std::vector<LogValue>& mArgs);

    // The path of this start's log file; empty unless saving is on.
    static const std::string& LogFilePath() { return _logFilePath; }

    // Local-time source for time stamps and the file name; tests replace it.
    static void SetClock(std::function<std::tm()> clock);
    // Back to the state before DoInit: gates on, no file, real clock (tests).
    static void Reset();

    static std::string __FormatString(const std::string& msg, const std::vector<LogValue>& mArgs);

private:
    static std::string __FormatColor(const std::string& mColor, const std::string& mObj);
    static void __WriteLogContent(const std::string& mContent, const std::string& mStackTrace, tw::LogKind mType);
    static std::string __GetLogFilePath();

    static std::string _logContent;
    static std::string _logFilePath;
};
